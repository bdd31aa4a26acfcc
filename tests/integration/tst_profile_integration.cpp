/*
 * Edits a company record on its page, sends the changes as a proposal and compares what the page
 * shows with what the test server holds. The first test goes through the whole App, from login to
 * approval and a version conflict; its steps build on each other, since an approval changes the
 * versions that the next proposal must carry. The second opens the page alone and spoils the
 * answer to one save in a different way per data row. The helpers type and click through the
 * widgets, while held() asks the server directly, so neither side is checked against itself.
 */
#include "backoffice_fixture.h"

#include "core/backoffice/transport_service.h"
#include "core/backoffice/xml_document.h"
#include "core/profile/entity_profile_form.h"
#include "core/profile/entity_profile_service.h"
#include "core/profile/entity_profile_texts.h"
#include "core/settings/api_endpoint.h"
#include "support/async.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/profile/entity_profile_page.h"
#include "ui/profile/profile_changes_model.h"
#include "ui/root/app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

namespace tst_profile_integration {

using namespace carvela;
using namespace carvela::test;

namespace {

// Letters of Irish, Basque and Swedish, an emoji and markup characters.
const QString kLocality = QStringLiteral("Baile Átha Cliath – Åsa Etxeberria <&> 😀");
// "]]>" would end a CDATA section and "&amp;" looks already escaped, so both show whether the text
// is escaped exactly once on its way out and back.
const QString kComplement = QStringLiteral("Ñ Ç ß ÿ “quoted” ]]> &amp;");
// Markup characters in a phone number put the same demand on a field outside the address.
const QString kPhone = QStringLiteral("+351 21 999 <&>");

}  // namespace

// The company record through the real screens, against the stand-in back office.
class TestProfileIntegration : public StandInTest {
    Q_OBJECT
private:
    // click() on a disabled button does nothing and reports nothing, so the state is checked first
    // to make the failure visible under the button's name.
    static void click(QWidget* root, const char* name) {
        auto* button = root->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        QVERIFY2(button->isEnabled(), name);
        button->click();
    }

    // Enters the text as one input-method commit. QTest::keyClicks sends one character at a time,
    // which does not suit an emoji made of two UTF-16 units.
    static void type(EntityProfilePage* page, const QString& key, const QString& text) {
        QLineEdit* edit = page->input(key);
        QVERIFY2(edit, qPrintable(key));
        QVERIFY2(!edit->isReadOnly(), qPrintable(key));
        edit->setFocus();
        // With the old text selected, the commit replaces it instead of being inserted into it.
        edit->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        // Fails here if the field cut or altered the text, before a later comparison could blame
        // the transfer.
        QCOMPARE(edit->text(), text);
    }

    // A hidden label counts as no message, so text left in it from earlier is not reported.
    static QString message(EntityProfilePage* page) {
        auto* label = page->findChild<QLabel*>(QStringLiteral("profile-message"));
        return label->isVisible() ? label->text() : QString();
    }

    // Asks the server anew on each call; a result kept in a variable shows the state at that
    // moment, which is why the test reads it again after later steps.
    QJsonObject held() {
        return QJsonDocument::fromJson(m_server->proposalState(QStringLiteral("ATL01"))).object();
    }

    // Settings -> company record; the page once its record is shown.
    EntityProfilePage* openRecord(App& app) {
        click(app.shell(), "menu-settings");
        Navigator* navigator = app.navigator();
        // Taken after the click, because the next button is on the page that the click has just
        // put on top.
        QWidget* settings = navigator->top();
        click(settings, "settings-profile");
        auto* page = qobject_cast<EntityProfilePage*>(navigator->top());
        if (page) {
            // QTRY_VERIFY contains a plain return, which a function returning a pointer cannot
            // compile; the void lambda gives it a place. After a timeout the page is still
            // returned, with the failure recorded.
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(page->state().profile && !page->state().busy, 30000);
            }();
        }
        return page;
    }

    // Goes back to the root page. The test then gets the record through openRecord again, which
    // reaches it from the menu.
    static void close(App& app) {
        while (app.navigator()->depth() > 1) {
            app.navigator()->pop();
        }
    }

private slots:

    void proposeReviewSendApproveAndMeetAStaleVersion() {
        App app;
        app.resize(1280, 900);
        app.show();
        QTRY_VERIFY(app.loginScreen() != nullptr);
        QTest::keyClicks(app.loginScreen()->findChild<QLineEdit*>("login-user"),
                         "ana.silva@cliente.example");
        QTest::keyClicks(app.loginScreen()->findChild<QLineEdit*>("login-password"),
                         "Carvela#2026");
        click(app.loginScreen(), "login-go");
        QTRY_VERIFY_WITH_TIMEOUT(app.shell() != nullptr, 30000);

        // Edit an address and a phone, review, send.
        EntityProfilePage* page = openRecord(app);
        QVERIFY(page);
        QVERIFY(page->state().editable());
        QVERIFY(page->input("a:A-102:Morada1")->isReadOnly());  // shared with another company
        type(page, "a:A-100:Localidade", kLocality);
        type(page, "a:A-100:Morada2", kComplement);
        type(page, "n:C-200:Tel:value", kPhone);
        click(page, "profile-send");
        QVERIFY(page->reviewing());
        auto* model = qobject_cast<ProfileChangesModel*>(
            page->findChild<QTableView*>("profile-changes")->model());
        QCOMPARE(model->rowCount(), 3);
        // The locality was typed first but stands in row 1, so the rows do not follow the order of
        // typing.
        QCOMPARE(model->index(1, ProfileChangesModel::Current).data().toString(),
                 QStringLiteral("Lisboa"));
        QCOMPARE(model->index(1, ProfileChangesModel::Proposed).data().toString(), kLocality);
        // Reviewing has stored nothing yet; the proposal leaves with the confirm below.
        QCOMPARE(held().value("saves").toInt(), 0);
        click(page, "profile-confirm");
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().busy, 30000);
        QVERIFY2(message(page).isEmpty(), qPrintable(message(page)));
        QVERIFY(page->state().profile->pending);
        QVERIFY(page->findChild<QLabel*>("profile-pending")->isVisible());
        QVERIFY(page->input("a:A-100:Localidade")->isReadOnly());
        // The record as the back office holds it, the proposal beside it.
        const auto proposalShown = [](EntityProfilePage* shown) {
            // While the proposal is pending, the field keeps the old value and the new one appears
            // in the table beside it.
            QCOMPARE(shown->input("a:A-100:Localidade")->text(), QStringLiteral("Lisboa"));
            auto* pending = shown->findChild<QTableView*>("profile-pending-changes");
            QVERIFY(pending && pending->isVisible());
            QCOMPARE(pending->model()->rowCount(), 3);
            QCOMPARE(pending->model()->index(1, ProfileChangesModel::Proposed).data().toString(),
                     kLocality);
        };
        proposalShown(page);

        // The stand-in holds the proposal, every letter as typed.
        QJsonObject state = held();
        QVERIFY(state.value("pending").toBool());
        QCOMPARE(state.value("saves").toInt(), 1);
        // The proposal is XML inside a JSON string. Parsing it compares the characters themselves,
        // whatever escaping carried them.
        const auto proposal = XmlDocument::parse(state.value("proposal").toString());
        QVERIFY(proposal);
        QCOMPARE(EntityProfileService::field(*proposal, u"Localidade"), kLocality);
        QCOMPARE(EntityProfileService::field(*proposal, u"Morada2"), kComplement);
        QCOMPARE(EntityProfileService::field(*proposal, u"Value"), kPhone);
        QCOMPARE(EntityProfileService::field(*proposal, u"Version"), QStringLiteral("3"));

        // A second proposal is refused by the page: nothing reaches the stand-in.
        QVERIFY(!page->findChild<QPushButton*>("profile-send")->isVisible());
        // The button is hidden, so the methods are called directly: the page itself has to refuse,
        // not just its layout.
        page->send();
        page->confirm();
        // Gives a request sent by mistake time to arrive; without the wait the unchanged count
        // would prove little.
        QTest::qWait(200);
        QCOMPARE(held().value("saves").toInt(), 1);
        close(app);
        // Opened again while the carrier decides: the same.
        page = openRecord(app);
        QVERIFY(page && page->state().profile->pending);
        proposalShown(page);
        close(app);

        // The carrier approves; the record reads back exactly what was typed.
        QVERIFY(m_server->decideProposal(QStringLiteral("ATL01"), true));
        page = openRecord(app);
        QVERIFY(page);
        QVERIFY(!page->state().profile->pending);
        QCOMPARE(page->input("a:A-100:Localidade")->text(), kLocality);
        QCOMPARE(page->input("a:A-100:Morada2")->text(), kComplement);
        QCOMPARE(page->input("n:C-200:Tel:value")->text(), kPhone);

        // Meanwhile another proposal on the same address is approved: the
        // versions the page read are stale now.
        {
            // A second service on the same session works behind the page's back, so the page keeps
            // the versions it read before.
            EntityProfileService other(*app.state().session);
            const EntityProfile record = await(other.load());
            // Starts from the record's own texts and changes one, so the house number is the only
            // difference to propose.
            ProfileInputTexts texts = initialTexts(record);
            texts[QStringLiteral("a:A-100:Numero")] = QStringLiteral("90");
            await(other.save(buildProposal(record, texts)));
            QVERIFY(m_server->decideProposal(QStringLiteral("ATL01"), true));
        }
        // This is another field of the address than the one just changed. The refusal below
        // therefore comes from the address's version, not from two edits of the same field.
        type(page, "a:A-100:Morada1", QStringLiteral("Rua Ó Briain, 7"));
        click(page, "profile-send");
        click(page, "profile-confirm");
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().busy, 30000);
        QCOMPARE(message(page),
                 QStringLiteral("Os dados foram alterados. Atualize a página antes de enviar."));
        QCOMPARE(page->input("a:A-100:Morada1")->text(), QStringLiteral("Rua Ó Briain, 7"));
        // Sending stays blocked until the record is read again, since a repeat would carry the
        // same stale versions.
        QVERIFY(!page->findChild<QPushButton*>("profile-send")->isEnabled());
        QVERIFY(!held().value("pending").toBool());

        // Refreshing reads the new versions and keeps the edit; now it goes through.
        page->reload();
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().busy, 30000);
        QCOMPARE(page->input("a:A-100:Morada1")->text(), QStringLiteral("Rua Ó Briain, 7"));
        // The other proposal's number arrives with the refresh, next to the edit kept from before
        // it.
        QCOMPARE(page->input("a:A-100:Numero")->text(), QStringLiteral("90"));
        click(page, "profile-send");
        click(page, "profile-confirm");
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().busy, 30000);
        QVERIFY2(message(page).isEmpty(), qPrintable(message(page)));
        state = held();
        QVERIFY(state.value("pending").toBool());
        const auto second = XmlDocument::parse(state.value("proposal").toString());
        QVERIFY(second);
        QCOMPARE(EntityProfileService::field(*second, u"Morada1"),
                 QStringLiteral("Rua Ó Briain, 7"));
        // The first proposal carried version 3; two approvals since then, the page's own and the
        // other service's, bring it to 5.
        QCOMPARE(EntityProfileService::field(*second, u"Version"), QStringLiteral("5"));
        close(app);
    }

    // A proposal whose answer goes wrong: one reaches the stand-in at most;
    // after a lost, cut or late answer the page locks, says the proposal may
    // have arrived and reads the record again, which shows it pending if so.
    void aProposalWhoseAnswerGoesWrongIsNotSentAgain_data() {
        QTest::addColumn<QString>("kind");
        // The first five kinds leave the outcome unknown to the page, the last three settle it.
        // "refused" is not a server fault: the test makes it with a closed port.
        for (const char* kind :
             {"truncated", "lost", "drop", "stall", "slow", "refused", "error", "fault500"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void aProposalWhoseAnswerGoesWrongIsNotSentAgain() {
        QFETCH(QString, kind);
        // Removes what the previous row stored. The sign-in follows because a reset also drops the
        // sessions.
        QVERIFY(m_server->resetData());
        const Session session = signInDemo(kDemoUser, QStringLiteral("PT"));
        EntityProfilePage page(session);
        page.resize(1000, 900);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.state().profile && !page.state().busy, 30000);
        type(&page, "a:A-100:Localidade", QStringLiteral("Setúbal"));
        click(&page, "profile-send");
        QVERIFY(page.reviewing());

        // Set once the record is loaded, so the shortened limit meets the save and not the first
        // read. The pointer allows it to be lifted before the test ends.
        auto shortLimit = std::make_unique<SharedClientLimit>(std::chrono::milliseconds(1000));
        if (kind == QLatin1String("refused")) {
            // Nothing listens on this port, so the connection fails before a proposal can leave;
            // the server must count no save.
            ApiEndpoint::current().set(QUrl(QStringLiteral("https://127.0.0.1:%1/service.asmx")
                                                .arg(LoopbackServer::closedPort())));
        } else {
            // The fault is tied to the save action, so the read that follows a doubtful answer is
            // served normally.
            QJsonObject fault{{"action", "Trans.Profile.Save"}, {"kind", kind}};
            if (kind == QLatin1String("slow")) {
                // Longer than the 1000 ms limit, so the client gives up while the answer is still
                // being held back.
                fault.insert("delayMs", 2500);
            }
            if (kind == QLatin1String("stall")) {
                fault.insert("delayMs", 200);  // half the answer, then the connection closes
            }
            if (kind == QLatin1String("error")) {
                fault.insert("text", "4");  // the back office finds a field invalid
            }
            QVERIFY(m_server->fault(QJsonDocument(fault).toJson(QJsonDocument::Compact)));
        }
        // The page has already read the record once, so the later check counts from here.
        const int reads = m_server->received("Trans.Profile.Read");
        click(&page, "profile-confirm");
        QVERIFY(page.state().busy);
        // After a doubtful answer the save is followed by a new read, so both must have ended
        // before the page is judged.
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().busy && page.readState() != ReadState::Running,
                                 30000);
        shortLimit.reset();
        // The endpoint is shared by the process; without restoring it, the rows after "refused"
        // would still call the closed port.
        ApiEndpoint::current().set(m_server->url("/service.asmx"));
        // For "slow" this outlasts the server's delay, so a save handled late is still counted;
        // for the others it leaves time for a repeated request to show up.
        QTest::qWait(kind == QLatin1String("slow") ? 2500 : 300);

        const EntityProfileTexts texts(QStringLiteral("PT"));
        // "refused" never reached the server, and "error" and "fault500" brought a clear answer.
        // For the rest the page cannot tell whether the proposal was stored.
        const bool unknown = kind != QLatin1String("refused") && kind != QLatin1String("error") &&
                             kind != QLatin1String("fault500");
        QCOMPARE(message(&page), unknown                          ? texts["notConfirmed"]
                                 : kind == QLatin1String("error") ? texts["invalid"]
                                                                  : texts["saveError"]);
        QCOMPARE(m_server->received("Trans.Profile.Save"),
                 kind == QLatin1String("refused") ? 0 : 1);
        QVERIFY(held().value("saves").toInt() <= 1);  // never two stored proposals
        // A doubtful answer costs exactly one more read, a clear one none.
        QCOMPARE(m_server->received("Trans.Profile.Read"), reads + (unknown ? 1 : 0));
        if (unknown) {
            // The record read again tells: pending when the proposal arrived
            // before that read, else editable with the edit kept.
            const bool pending = page.state().profile->pending;
            // A truncated answer must find the proposal stored. For the other unknown kinds both
            // outcomes are accepted, and the checks below follow whichever the read found.
            QVERIFY(pending || kind != QLatin1String("truncated"));
            QCOMPARE(page.findChild<QPushButton*>("profile-send")->isVisible(), !pending);
            if (!pending) {
                QCOMPARE(page.input("a:A-100:Localidade")->text(), QStringLiteral("Setúbal"));
            }
        } else if (kind != QLatin1String("error")) {
            QVERIFY(!page.findChild<QPushButton*>("profile-send")->isEnabled());  // until a refresh
        } else {
            QVERIFY(page.state().editable());  // an invalid proposal may be corrected at once
        }
        QVERIFY(m_server->resetFaults());
    }
};

CARVELA_TEST_MAIN(TestProfileIntegration)
}  // namespace tst_profile_integration
#include "tst_profile_integration.moc"
