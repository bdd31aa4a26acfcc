#include "backoffice_fixture.h"

#include "core/settings/api_endpoint.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/navigator.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/spinner.h"
#include "ui/login/login_screen.h"
#include "ui/root/app.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/help_page.h"
#include "ui/shell/shell.h"
#include "ui/transports/transport_detail_page.h"
#include "ui/transports/transport_history_page.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tst_keyboard_integration {

using namespace carvela;
using namespace carvela::test;

namespace {

// The real screens; the export's file chooser answers a path of the test's.
class AnsweringFactory : public ScreenFactory {
public:
    explicit AnsweringFactory(QString path) : m_path(std::move(path)) {}
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        return new LoginScreen(args, LoginActions::services(), parent);
    }
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        ShellArgs shellArgs = args;
        const QString path = m_path;
        shellArgs.exports = {[path](QWidget*, const QString&, const QString&) { return path; },
                             [] { return QDir::tempPath(); },
                             {}};
        return new Shell(shellArgs, parent);
    }

private:
    QString m_path;
};

bool settled(QWidget* root) {
    for (auto* page : root->findChildren<ReadingPage*>()) {
        if (page->isVisible() && page->readState() == ReadState::Running) {
            return false;
        }
    }
    for (auto* spinner : root->findChildren<Spinner*>()) {
        if (spinner->isVisible()) {
            return false;
        }
    }
    return true;
}

QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(nothing)");
}

}  // namespace

// The whole way through with the keyboard alone: key events go to the widget
// that has the keyboard, nothing is clicked and no screen is opened by a call.
class TestKeyboardIntegration : public StandInTest {
    Q_OBJECT
private:
    // A key to whatever has the keyboard (the window when nothing has).
    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window, key, modifiers);
    }
    static void type(QWidget* window, const QString& text) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target ? target : window, text);
    }
    // Tab until the control named `name` has the keyboard.
    static bool tabTo(QWidget* window, const QString& name, Qt::KeyboardModifiers modifiers = {}) {
        for (int i = 0; i < 80 && focusName() != name; ++i) {
            press(window, Qt::Key_Tab, modifiers);
        }
        return focusName() == name;
    }

private slots:

    void signInVisitEachSectionExportAndSignOut() {
        QTemporaryDir dir;
        const QString exportPath = dir.filePath(QStringLiteral("history.csv"));
        App app(std::make_unique<AnsweringFactory>(exportPath));
        app.resize(1280, 760);
        app.show();
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        QTRY_VERIFY(app.loginScreen() != nullptr);
        auto* login = qobject_cast<LoginScreen*>(app.loginScreen());
        QTRY_VERIFY(login->loaded());

        // The user name above the password, then the password, then Enter.
        QTRY_COMPARE(focusName(), QStringLiteral("login-password"));
        press(&app, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("login-user"));
        press(&app, Qt::Key_A, Qt::ControlModifier);
        type(&app, QStringLiteral("ana.silva@cliente.example"));
        press(&app, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("login-password"));
        type(&app, QStringLiteral("Carvela#2026"));
        press(&app, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(app.shell() != nullptr, 30000);
        auto* shell = qobject_cast<Shell*>(app.shell());
        QVERIFY(shell);
        QTRY_VERIFY(QApplication::focusWidget() &&
                    shell->isAncestorOf(QApplication::focusWidget()));

        // Alt+1 … Alt+9: the menu's sections in its order.
        const QList<Section> sections = shell->numberedSections();
        QCOMPARE(sections.size(), 9);
        for (int n = 1; n <= sections.size(); ++n) {
            press(&app, Qt::Key(Qt::Key_0 + n), Qt::AltModifier);
            QCOMPARE(shell->state().section, sections.at(n - 1));
            QTRY_VERIFY_WITH_TIMEOUT(settled(&app), 30000);
        }

        // The history: Ctrl+F reaches its search, F5 reads again.
        const int history = int(sections.indexOf(Section::History)) + 1;
        press(&app, Qt::Key(Qt::Key_0 + history), Qt::AltModifier);
        auto* page = qobject_cast<TransportHistoryPage*>(shell->currentPage());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(&app) && page->canExport(), 30000);
        press(&app, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("history-search"));
        press(&app, Qt::Key_F5);
        QCOMPARE(page->readState(), ReadState::Running);
        QTRY_VERIFY_WITH_TIMEOUT(settled(&app) && page->canExport(), 30000);

        // Ctrl+E: the export dialog, finished by keyboard.
        press(&app, Qt::Key_E, Qt::ControlModifier);
        auto* dialog = page->findChild<ExportDialog*>();
        QVERIFY(dialog);
        // The desktop gives a new dialog the keyboard; here the test does.
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QSignalSpy exported(dialog, &ExportDialog::exported);
        QVERIFY2(tabTo(dialog, QStringLiteral("export-format")), qPrintable(focusName()));
        press(dialog, Qt::Key_Down);  // the second format: CSV
        QCOMPARE(dialog->format(), ExportFormat::Csv);
        QVERIFY2(tabTo(dialog, QStringLiteral("export-choose")), qPrintable(focusName()));
        press(dialog, Qt::Key_Space);
        QCOMPARE(dialog->path(), exportPath);
        QVERIFY2(tabTo(dialog, QStringLiteral("export-start")), qPrintable(focusName()));
        press(dialog, Qt::Key_Space);
        QVERIFY(exported.wait(30000) || exported.size() == 1);
        QVERIFY(QFileInfo(exportPath).size() > 0);
        QPointer<ExportDialog> closing(dialog);
        press(dialog, Qt::Key_Escape);
        QTRY_VERIFY(closing.isNull() || !closing->isVisible());
        app.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &app);

        // A row opens its detail with Enter; Escape comes back to the list.
        QVERIFY2(tabTo(&app, QStringLiteral("history-table")), qPrintable(focusName()));
        press(&app, Qt::Key_Down);
        press(&app, Qt::Key_Return);
        QTRY_COMPARE(app.navigator()->depth(), 2);
        QVERIFY(qobject_cast<TransportDetailPage*>(app.navigator()->top()));
        press(&app, Qt::Key_Escape);
        QTRY_COMPARE(app.navigator()->depth(), 1);
        // Escape on a section goes back as its arrow does: to the summary.
        press(&app, Qt::Key_Escape);
        QCOMPARE(shell->state().section, Section::Menu);

        // Ctrl+, opens the settings and F1 the guide; Escape closes each.
        press(&app, Qt::Key_Comma, Qt::ControlModifier);
        QTRY_VERIFY(qobject_cast<SettingsPage*>(app.navigator()->top()));
        press(&app, Qt::Key_Escape);
        QTRY_COMPARE(app.navigator()->depth(), 1);
        press(&app, Qt::Key_F1);
        QTRY_VERIFY(qobject_cast<HelpPage*>(app.navigator()->top()));
        press(&app, Qt::Key_Escape);
        QTRY_COMPARE(app.navigator()->depth(), 1);

        // Sign out: Tab to the menu's last entry and press it.
        QVERIFY2(tabTo(&app, QStringLiteral("menu-logout")), qPrintable(focusName()));
        press(&app, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(app.loginScreen() != nullptr, 30000);
        QVERIFY(app.shell() == nullptr);
    }
};

CARVELA_TEST_MAIN(TestKeyboardIntegration)
}  // namespace tst_keyboard_integration
#include "tst_keyboard_integration.moc"
