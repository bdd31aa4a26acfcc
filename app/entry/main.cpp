/*
 * Styles the application and sets up certificate trust before the App exists, then lets a layout
 * stretch the App over the whole view.
 */
#include "entry/main.h"

#include "core/platform/tls.h"
#include "ui/kit/theme.h"
#include "ui/root/app.h"

#include <QApplication>
#include <QVBoxLayout>

namespace carvela {

App* main(QWidget* view) {
    // The cast gives null without a QApplication; theming is then skipped.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        applyTheme(*application);
    }
    trustExtraCertificateAuthority();
    auto* app = new App(defaultScreenFactory(/*watch=*/true), view);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(app);
    return app;
}

}  // namespace carvela
