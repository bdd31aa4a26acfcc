/*
 * Drives the whole window through a back office that loses its data while a user is signed in.
 * Each test resets the data, signs in, opens a section and waits for it to load, then resets again
 * so that the next reload fails and offers the sign-in button. One test follows that button
 * through a second sign-in, the other stops once the Login is shown.
 */
#include "backoffice_fixture.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/section_page.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/root/app.h"
#include "ui/shell/shell.h"
#include "window_sign_in.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Lets Section be a test data column that QFETCH reads back. The macro specialises a Qt template
// and so stands outside the namespaces.
Q_DECLARE_METATYPE(carvela::Section)

namespace tst_sign_in_again_integration {

using namespace carvela;
using namespace carvela::test;

// A back office that restarted no longer knows the session: the page says so
// and leads through the Login back to where the user was.
class TestSignInAgainIntegration : public StandInTest {
    Q_OBJECT
private:
    // The cast is unchecked, so call this only after signInThroughTheWindow() has waited for the
    // Shell.
    static Shell* shellOf(App& app) { return static_cast<Shell*>(app.shell()); }

private slots:

    void aForgottenSessionLeadsBackThroughTheLoginToTheSameSection() {
        QVERIFY(m_server->resetData());
        App app;
        app.resize(1280, 800);
        app.show();
        signInThroughTheWindow(app);
        shellOf(app)->open(Section::Drafts);
        auto* drafts = qobject_cast<CustomerRequestsPage*>(shellOf(app)->currentPage());
        QVERIFY(drafts);
        // The first load must be finished before the reset, or the failure awaited later could not
        // be put down to the reload.
        QTRY_COMPARE_WITH_TIMEOUT(drafts->readState(), ReadState::Done, 30000);

        // The back office restarts; the stored user name is gone as well.
        QVERIFY(m_server->resetData());
        m_fake.settings->values.remove("user");
        // The page learns of the reset only by asking again.
        drafts->reload();
        QTRY_COMPARE_WITH_TIMEOUT(drafts->readState(), ReadState::Failed, 30000);
        auto* again = drafts->findChild<QPushButton*>("sign-in-again");
        QVERIFY(again->isVisible());
        QCOMPARE(again->text(), QStringLiteral("Entrar novamente"));
        QTest::mouseClick(again, Qt::LeftButton);

        QTRY_VERIFY(app.loginScreen() != nullptr);
        QVERIFY(!app.state().session);
        QTRY_COMPARE(app.loginScreen()->findChild<QLineEdit*>("login-user")->text(), kDemoUser);
        // With an empty user the helper leaves the field alone, so this sign-in depends on the
        // name the Login filled in.
        signInThroughTheWindow(app, QString());  // the name kept
        QCOMPARE(shellOf(app)->state().section, Section::Drafts);
        // Looked up afresh, since the earlier pointer belongs to the page shown before the Login.
        auto* back = qobject_cast<CustomerRequestsPage*>(shellOf(app)->currentPage());
        QVERIFY(back);
        QVERIFY(back->drafts());
        QTRY_COMPARE_WITH_TIMEOUT(back->readState(), ReadState::Done, 30000);
    }

    // The pages that draw their own failure face offer the same way out.
    void financePagesOfferItToo_data() {
        QTest::addColumn<Section>("section");
        QTest::newRow("statement") << Section::Statement;
        QTest::newRow("documents owed") << Section::Debt;
    }
    void financePagesOfferItToo() {
        QFETCH(Section, section);
        QVERIFY(m_server->resetData());
        App app;
        app.resize(1280, 800);
        app.show();
        signInThroughTheWindow(app);
        shellOf(app)->open(section);
        auto* page = qobject_cast<SectionPage*>(shellOf(app)->currentPage());
        QVERIFY(page);
        auto* error = page->findChild<QWidget*>("finance-error");
        QVERIFY(error);
        // The one on the page's own failure face, beside its text.
        auto* again = error->parentWidget()->findChild<QPushButton*>("sign-in-again");
        QVERIFY(again);
        // The lookup is repeated at each poll, and a progress widget that does not exist yet
        // counts as still loading.
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget*>("finance-progress") &&
                                     !page->findChild<QWidget*>("finance-progress")->isVisible(),
                                 30000);
        // The button exists from the start, so its visibility is what tells a failure from a good
        // load.
        QVERIFY(!again->isVisible());

        QVERIFY(m_server->resetData());
        page->reloadPage();
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 30000);
        QVERIFY(again->isVisible());
        QCOMPARE(again->text(), QStringLiteral("Entrar novamente"));
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY(app.loginScreen() != nullptr);
    }
};

CARVELA_TEST_MAIN(TestSignInAgainIntegration)
}  // namespace tst_sign_in_again_integration
#include "tst_sign_in_again_integration.moc"
