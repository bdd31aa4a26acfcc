#include "core/backoffice/http_request.h"
#include "core/backoffice/network_proxy.h"
#include "core/i18n/network_texts.h"
#include "core/platform/failure.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/forward_proxy.h"
#include "support/loopback_server.h"
#include "support/stand_in_screens.h"
#include "support/test_main.h"
#include "ui/kit/proxy_login_dialog.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/transient_message.h"
#include "ui/root/app.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tst_proxy_login_dialog {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

// The server's fallback body; getting it back shows that a request passed the proxy and reached
// the server.
const QByteArray kOk = "<r>ok</r>";

// The prompt hands the tests no pointer to its dialog, so it is looked up by type. Null means that
// none is showing, which serves both for waiting and for checking that no further dialog came.
ProxyLoginDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed dialog stays among the top-level widgets until it is deleted, so visibility has
        // to decide.
        if (auto* dialog = qobject_cast<ProxyLoginDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The user answers the open dialog with the keyboard and the mouse.
void answer(ProxyLoginDialog* dialog, const QString& user, const QString& password, bool keep) {
    auto* userField = dialog->findChild<QLineEdit*>("proxy-user");
    // On the second round the field already holds "office"; selecting it lets the typed name
    // replace it instead of adding to it.
    userField->selectAll();
    QTest::keyClicks(userField, user);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("proxy-password"), password);
    // The click toggles the box, so keep relies on the box being unticked when the dialog opens.
    if (keep) {
        QTest::mouseClick(dialog->findChild<QCheckBox*>("proxy-keep"), Qt::LeftButton);
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>("proxy-sign-in"), Qt::LeftButton);
}

// A page whose read fails as its fetch says.
class FailingPage : public ReadingPage {
public:
    // Runs inside the read's coroutine. It must be set before reload() and can be swapped between
    // two reads.
    std::function<void()> fail;
    explicit FailingPage(Session session) : ReadingPage(std::move(session), Options()) {
        setContent(new QWidget);
        // Called here because a virtual call made in the base constructor does not reach this
        // class's override.
        retranslate();
    }
    void reload() override {
        load<int>(
            [this]() -> QCoro::Task<int> {
                fail();
                // The co_return makes this lambda a coroutine, so what fail() throws travels in
                // the task instead of leaving at the call.
                co_return 0;
            },
            [](int) {});
    }

protected:
    void retranslate() override { body()->setTexts(QStringLiteral("The list could not be read.")); }
};

}  // namespace

class TestProxyLoginDialog : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<ForwardProxy> m_proxy;
    std::unique_ptr<QWidget> m_window;

    // Keeps the port of the loopback server and swaps the host, so a request that went around the
    // proxy would fail instead of passing unnoticed.
    QUrl serverUrl() const {
        QUrl url = m_server->url();
        url.setHost(QStringLiteral("carrier.test"));  // only the proxy knows it
        return url;
    }
    // Must agree with the host and port set in init(): it is looked for in the dialog's text and
    // is part of the key of the stored secret.
    QString proxyName() const { return QStringLiteral("127.0.0.1:%1").arg(m_proxy->port()); }
    QCoro::Task<HttpAnswer> post() { return HttpClient().post(serverUrl(), {}, "<q/>"); }

private slots:
    void init() {
        resetProcessState();
        m_fake = FakePlatform::install();
        m_server = std::make_unique<LoopbackServer>();
        m_server->setFallback(ScriptedAnswer::xml(kOk));
        m_proxy = std::make_unique<ForwardProxy>();
        m_proxy->mapHost(QStringLiteral("carrier.test"));
        m_proxy->requireLogin("office", "s3cret");
        ProxySettings manual;
        manual.mode = ProxySettings::Mode::Manual;
        manual.host = QStringLiteral("127.0.0.1");
        // The proxy has to exist before the settings are filled in, since its port is read from
        // it.
        manual.port = m_proxy->port();
        applyProxySettings(manual);
        // A login remembered from an earlier test would be used silently, and no dialog would
        // open.
        ProxyLogins::instance().forget();
        m_window = std::make_unique<QWidget>();
        m_window->show();
        ProxyLogins::instance().setPrompt(
            proxyLoginPrompt(m_window.get(), [] { return QStringLiteral("en-GB"); }));
    }
    void cleanup() {
        // The prompt was given a plain pointer to the window, so it is removed before the window
        // is destroyed.
        ProxyLogins::instance().setPrompt({});
        ProxyLogins::instance().forget();
        applyProxySettings(ProxySettings());
        m_window.reset();
    }

    // The dialog names the proxy, hides the password, comes back saying so
    // when the proxy refused it, and its answer serves the session.
    void theDialogAnswersTheProxy() {
        auto first = post();
        QTRY_VERIFY(openDialog());
        ProxyLoginDialog* dialog = openDialog();
        QCOMPARE(dialog->windowTitle(), NetworkTexts("en-GB")["promptTitle"]);
        QVERIFY(dialog->findChild<QLabel*>("proxy-login-text")->text().contains(proxyName()));
        QVERIFY(dialog->findChild<QLabel*>("proxy-login-refused")->isHidden());
        QCOMPARE(dialog->findChild<QLineEdit*>("proxy-password")->echoMode(), QLineEdit::Password);
        // Nothing to send without a user name.
        QVERIFY(!dialog->findChild<QPushButton*>("proxy-sign-in")->isEnabled());
        const QPointer<ProxyLoginDialog> refused(dialog);
        answer(dialog, QStringLiteral("office"), QStringLiteral("wrong"), false);

        // A new dialog asks again; once the first is gone, the next may take
        // its address, so a plain pointer cannot tell them apart.
        QTRY_VERIFY(openDialog() && (refused.isNull() || openDialog() != refused.data()));
        dialog = openDialog();
        QVERIFY(!dialog->findChild<QLabel*>("proxy-login-refused")->isHidden());
        QCOMPARE(dialog->findChild<QLineEdit*>("proxy-user")->text(), QStringLiteral("office"));
        answer(dialog, QStringLiteral("office"), QStringLiteral("s3cret"), true);

        QCOMPARE(await(std::move(first)).body, kOk);
        QCOMPARE(await(post()).body, kOk);
        QVERIFY(!openDialog());
        QCOMPARE(m_server->requestCount(), 2);
        QCOMPARE(m_fake.secrets->values.value(ProxyLogins::secretKey(proxyName(), "office")),
                 QStringLiteral("s3cret"));
    }

    // Cancel ends the request as the proxy's failure, with nothing sent on.
    void cancelIsAProxyFailure() {
        auto request = post();
        QTRY_VERIFY(openDialog());
        QTest::mouseClick(openDialog()->findChild<QPushButton*>("proxy-cancel"), Qt::LeftButton);
        try {
            // The failure surfaces here, rethrown from the task. Returning normally would mean
            // that the request got through.
            await(std::move(request));
            QFAIL("the request went through without a login");
        } catch (const ProxyFailure& failure) {
            QCOMPARE(failure.problem(), ProxyFailure::Problem::Login);
        }
        QCOMPARE(m_server->requestCount(), 0);
    }

    // A keyring that refuses the password, or waits on a prompt nobody sees:
    // the login serves the request all the same, and the window's foot says,
    // in the window's language, that the password was not kept.
    void aPasswordThatCouldNotBeKeptIsSaid_data() {
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("refuses") << true << 0;
        QTest::newRow("does not answer") << false << 2500;
    }
    void aPasswordThatCouldNotBeKeptIsSaid() {
        QFETCH(bool, refuses);
        QFETCH(int, delayMs);
        m_fake.settings->values.insert("lang", "fr-FR");
        App app(std::make_unique<StandInScreenFactory>());
        app.show();
        QTRY_COMPARE(app.interfaceLanguage(), QStringLiteral("fr-FR"));
        m_fake.secrets->refuseWrites = refuses;
        m_fake.secrets->delayMs = delayMs;
        auto request = post();
        QTRY_VERIFY(openDialog());
        answer(openDialog(), QStringLiteral("office"), QStringLiteral("s3cret"), true);
        QCOMPARE(await(std::move(request)).body, kOk);
        auto* notice = app.findChild<TransientMessage*>("app-notice");
        QVERIFY(notice);
        QCOMPARE(notice->text(), NetworkTexts("fr-FR")["passwordNotKept"]);
        QVERIFY(!m_fake.secrets->values.contains(ProxyLogins::secretKey(proxyName(), "office")));
        QTRY_COMPARE_WITH_TIMEOUT(m_fake.secrets->running, 0, 5000);  // the job behind ends
        // Kept in memory for the session: no second prompt, no second notice.
        QCOMPARE(await(post()).body, kOk);
        QVERIFY(!openDialog());
    }

    // A read the proxy failed says so under the page's own read error, in
    // the page's language; any other failure shows the read error alone.
    void aReadingPageNamesTheProxy() {
        FailingPage page(Session({{"Sessao", "x"}, {"Lingua", "FR"}}));
        page.resize(600, 500);
        page.show();
        page.fail = [] {
            throw ProxyFailure(ProxyFailure::Problem::BadGateway, QStringLiteral("502"), 0);
        };
        page.reload();
        auto* cause = page.findChild<QLabel*>("read-error-cause");
        QTRY_VERIFY(cause->isVisible());
        QCOMPARE(cause->text(), NetworkTexts("FR")["proxyBadGateway"]);
        QVERIFY(page.findChild<QLabel*>("read-error")->isVisible());

        page.fail = [] { throw ServiceFailure(QStringLiteral("Sessão inválida.")); };
        page.reload();
        QTRY_COMPARE(page.readState(), ReadState::Failed);
        QVERIFY(page.findChild<QLabel*>("read-error")->isVisible());
        QVERIFY(!cause->isVisible());
    }
};

CARVELA_TEST_MAIN(TestProxyLoginDialog)
}  // namespace tst_proxy_login_dialog

#include "tst_proxy_login_dialog.moc"
