#include "entry/main.h"

#include "core/platform/tls.h"
#include "ui/kit/desktop_look.h"
#include "ui/root/app.h"

#include <QApplication>
#include <QVBoxLayout>

namespace carvela {

App* main(QWidget* view) {
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        applyStoredLook(*application);
    }
    trustExtraCertificateAuthority();
    auto* app = new App(defaultScreenFactory(/*watch=*/true), view);
    // The desktop's light, dark or high contrast, asked once the window has drawn.
    (new DesktopLook(app))->start();
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(app);
    return app;
}

}  // namespace carvela
