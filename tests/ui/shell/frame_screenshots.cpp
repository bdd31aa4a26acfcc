// Renders the sign-in and signed-in frame with in-memory platform doubles and
// a fixed Session, and writes one PNG per screen into the given folder.
#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/kit/navigator.h"
#include "ui/kit/theme.h"
#include "ui/root/app.h"
#include "ui/shell/help_page.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace carvela;

namespace {

// Runs the event loop for 20 waits of 25 ms, half a second in all, so that pending layouts, paints
// and short animations can finish. The time is fixed and no condition is checked.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(25);
    }
}

// Settles before the grab, so callers can save right after a resize or an open. The name comes
// without its extension.
void save(QWidget* window, const QString& folder, const QString& name) {
    settle();
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    applyTheme(application, carvela::test::screenshotLook());
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    // The doubles and the stored user name go in before App is built, so its start already finds
    // them.
    auto fake = test::FakePlatform::install();
    fake.settings->values.insert("user", "ana.silva@cliente.example");

    App app;
    app.resize(1280, 800);
    app.show();
    if (!QTest::qWaitForWindowExposed(&app)) {
        qWarning("the window was not exposed");
    }
    save(&app, folder, QStringLiteral("login"));

    // The Session is handed over directly; the Login form is not filled in.
    app.onLogin(Session({{"Sessao", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                         {"Entity", "12"},
                         {"Name", "Transportes Silva Lda"},
                         {"Level", "7"},
                         {"Lingua", "PT"}}));
    auto* shell = qobject_cast<Shell*>(app.shell());
    shell->open(Section::Agenda);
    save(&app, folder, QStringLiteral("shell-wide"));

    app.resize(420, 820);
    shell->open(Section::Menu);
    save(&app, folder, QStringLiteral("shell-compact"));

    app.resize(1280, 800);
    shell->open(Section::Settings);
    save(&app, folder, QStringLiteral("settings"));
    // Settings lies over the Shell; popping it leaves the Shell alone before Help is pushed.
    app.navigator()->pop();

    shell->open(Section::Help);
    if (auto* help = qobject_cast<HelpPage*>(app.navigator()->top())) {
        // Steps count from 0, so this shows the third one.
        help->setStep(2);
    }
    save(&app, folder, QStringLiteral("help"));
    return 0;
}
