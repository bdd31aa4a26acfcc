/*
 * Checks how a manual proxy typed into the settings page is validated, stored and applied, and how
 * the login screen words a proxy failure. The first test drives real widgets: it types, clicks
 * Save, then reads the fake settings store and asks proxyFor() which proxy a request would get.
 * The second throws a ProxyFailure from the sign-in action and compares the error label. The
 * applied proxy outlives a single page, so it is set back to the default before and after each
 * run.
 */
#include "core/backoffice/network_proxy.h"
#include "core/i18n/network_texts.h"
#include "core/platform/failure.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/login/login_screen.h"
#include "ui/settings/settings_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace tst_proxy_settings {

using namespace carvela;
using namespace carvela::test;

class TestProxySettings : public QObject {
    Q_OBJECT
private:
    // Replaced by init() before each run; its settings pointer is how a test seeds the store and
    // reads back what the page wrote.
    FakePlatform m_fake{};

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // values stored by the one before.
    void init() {
        resetProcessState();
        m_fake = FakePlatform::install();
        applyProxySettings(ProxySettings());
    }
    // Runs even when a check has failed and left the test function early, which a reset at the end
    // of the test body would not.
    void cleanup() { applyProxySettings(ProxySettings()); }

    // The system's setting by default; a manual proxy shows its fields, is
    // checked on Save (the screen stays with what was typed), and once
    // stored every request follows it.
    void manualProxyIsCheckedStoredAndApplied() {
        m_fake.settings->values.insert("lang", "en-GB");
        Navigator navigator;
        navigator.setRoot(new QWidget);
        navigator.resize(480, 900);
        // isVisible() is true only when the ancestors are shown too, so without this the host
        // field could never count as visible.
        navigator.show();
        SettingsArgs args;
        args.onLanguage = [](const QString&) {};
        auto* page = new SettingsPage(args);
        navigator.push(page);
        // Stored values arrive asynchronously; the fields are touched only once they are in, so
        // that a late load cannot interfere with the typing.
        QTRY_VERIFY(page->state().loaded.has_value());

        auto* mode = page->findChild<QComboBox*>("settings-proxy-mode");
        auto* host = page->findChild<QLineEdit*>("settings-proxy-host");
        QCOMPARE(mode->currentText(), NetworkTexts("en-GB")["modeSystem"]);
        QVERIFY(!host->isVisible());
        // setCurrentIndex() emits currentIndexChanged but not activated, so the fields have to
        // appear on the index change alone.
        mode->setCurrentIndex(mode->findText(NetworkTexts("en-GB")["modeManual"]));
        QTRY_VERIFY(host->isVisible());

        // The space cannot be part of a host name. Save has to refuse the text, leave the page on
        // top, store no mode and keep the field exactly as typed.
        QTest::keyClicks(host, "http://proxy office/");
        QTest::mouseClick(page->findChild<QPushButton*>("settings-save"), Qt::LeftButton);
        QTRY_VERIFY(page->findChild<QLabel*>("settings-proxy-invalid")->isVisible());
        QCOMPARE(navigator.top(), page);
        QVERIFY(!m_fake.settings->values.contains("proxy"));
        QCOMPARE(host->text(), QStringLiteral("http://proxy office/"));

        // keyClicks() adds to the text already there, so the refused host has to go first.
        host->clear();
        QTest::keyClicks(host, "proxy.office.example");
        auto* port = page->findChild<QSpinBox*>("settings-proxy-port");
        // With the old number selected, the typed digits replace it instead of being inserted
        // beside it.
        port->selectAll();
        QTest::keyClicks(port, "3128");
        QTest::keyClicks(page->findChild<QLineEdit*>("settings-proxy-user"), "office");
        // Created before the click so that the signal is counted even if it comes during the click
        // itself.
        QSignalSpy saved(page, &SettingsPage::saved);
        QTest::mouseClick(page->findChild<QPushButton*>("settings-save"), Qt::LeftButton);
        QTRY_COMPARE(saved.size(), 1);

        QCOMPARE(m_fake.settings->values.value("proxy").toString(), QStringLiteral("manual"));
        QCOMPARE(m_fake.settings->values.value("proxyHost").toString(),
                 QStringLiteral("proxy.office.example"));
        QCOMPARE(m_fake.settings->values.value("proxyPort").toInt(), 3128);
        QCOMPARE(m_fake.settings->values.value("proxyUser").toString(), QStringLiteral("office"));
        // Asks for the proxy of an ordinary https address right after Save: the stored values must
        // already be in force, with no restart or reload.
        const QNetworkProxy proxy = proxyFor(QUrl("https://carrier.example/service.asmx"));
        QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.office.example"));
        QCOMPARE(proxy.port(), quint16(3128));
    }

    // A sign-in that the proxy failed says what the proxy did, in the
    // screen's language, not that the credentials were wrong.
    void signInFailedByTheProxy_data() {
        // The enum travels through the table as an int, a type Qt Test already knows, and is cast
        // back where the failure is thrown.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << int(ProxyFailure::Problem::Refused)
                                 << NetworkTexts("de-DE")["proxyRefused"];
        QTest::newRow("login") << int(ProxyFailure::Problem::Login)
                               << NetworkTexts("de-DE")["proxyLogin"];
        QTest::newRow("502") << int(ProxyFailure::Problem::BadGateway)
                             << NetworkTexts("de-DE")["proxyBadGateway"];
    }
    void signInFailedByTheProxy() {
        QFETCH(int, problem);
        QFETCH(QString, text);
        LoginActions actions{[problem](QString, QString) -> QCoro::Task<Session> {
                                 throw ProxyFailure(ProxyFailure::Problem(problem),
                                                    QStringLiteral("proxy"), 0);
                                 // Never reached, but it makes the lambda a coroutine: the
                                 // exception is then kept in the task and surfaces where the task
                                 // is awaited, rather than at the call.
                                 co_return Session();
                             },
                             [](QString) -> QCoro::Task<Session> { co_return Session(); }};
        LoginArgs args;
        args.language = QStringLiteral("de-DE");
        args.onLanguage = [](const QString&) {};
        LoginScreen screen(args, actions);
        screen.resize(480, 760);
        // Allows ten seconds instead of the five that QTRY_VERIFY waits by default.
        QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), 10000);
        QTest::keyClicks(screen.findChild<QLineEdit*>("login-user"), "a@b.pt");
        QTest::keyClicks(screen.findChild<QLineEdit*>("login-password"), "x");
        QTest::mouseClick(screen.findChild<QPushButton*>("login-go"), Qt::LeftButton);
        QTRY_COMPARE(screen.findChild<QLabel*>("login-error")->text(), text);
    }
};

CARVELA_TEST_MAIN(TestProxySettings)
}  // namespace tst_proxy_settings

#include "tst_proxy_settings.moc"
