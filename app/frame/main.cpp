/*
 * Applies the theme and the extra certificate authority before the App is created, then fills the
 * view with the App.
 */
#include "frame/main.h"

#include "frame/app.h"
#include "frame/theme.h"
#include "platform/tls.h"

#include <QApplication>
#include <QVBoxLayout>

namespace carvela {

App* main(QWidget* view) {
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        applyTheme(*application);
    }
    trustExtraCertificateAuthority();
    // As the parent, the view deletes the App.
    auto* app = new App(defaultScreenFactory(), view);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(app);
    return app;
}

}  // namespace carvela
