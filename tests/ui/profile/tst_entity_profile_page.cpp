/*
 * Drives the company record page through its own widgets and checks what it shows, keeps and
 * sends, with a service that answers from the test instead of the network. When a page asks for
 * its service, seams() makes a FakeService, lets m_setup change it and keeps it in m_service,
 * where a test can swap later answers and read the proposals. So m_setup has to be set before the
 * page is made. Most tests open a page, wait for its first read, type, send, review and confirm,
 * then wait until the page is no longer busy. The answers come after a short timer, which leaves a
 * moment in which the busy state can be checked.
 */
#include "core/i18n/network_texts.h"
#include "core/platform/failure.h"
#include "core/profile/entity_profile_service.h"
#include "core/profile/entity_profile_texts.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/profile/entity_profile_page.h"
#include "ui/profile/profile_changes_model.h"
#include "ui/settings/settings_page.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QCoro/QCoroTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace tst_entity_profile_page {

using namespace carvela;
using namespace carvela::test;

namespace {

// The record the tests start from: address A1 can be edited, A2 cannot, and both hold the same
// values. The ids and versions matter, because a proposal carries them back: A1 has version 3 and
// the Tel number of C1 has version 5.
EntityProfile record() {
    EntityProfile p;
    p.name = QStringLiteral("<b>Mercearias</b> & Cª");
    p.editable = true;
    EntityAddress a{QStringLiteral("A1"), QStringLiteral("3"), true, {}};
    EntityAddress b{QStringLiteral("A2"), QStringLiteral("1"), false, {}};
    // One value for each entry of addressFields, in the same order: the first, "Rua A", becomes
    // Morada1. The loop runs to the size of addressFields, so a field added there needs a value
    // here.
    const QStringList values{"Rua A", "1", "", "Lisboa", "1000-001", "Lisboa"};
    for (size_t i = 0; i < addressFields.size(); ++i) {
        a.values.append({QString::fromUtf16(addressFields[i].element), values[qsizetype(i)]});
        b.values.append({QString::fromUtf16(addressFields[i].element), values[qsizetype(i)]});
    }
    p.addresses = {a, b};
    p.contacts = {
        {QStringLiteral("C1"),
         QStringLiteral("2"),
         QStringLiteral("Ana"),
         true,
         {{"Tel", "phone", "5", "+351 21", "214"}, {"E_Mail", "email", "1", "a@x.pt", ""}}}};
    return p;
}

// A service that answers from the test, after a short wait, without a network.
class FakeService : public EntityProfileService {
public:
    // The base class is given a client, but load() and save() below answer without it.
    explicit FakeService(const Session& session)
        : EntityProfileService(session, {.client = std::make_shared<HttpClient>()}) {}

    // Both answers may throw, which is how a test makes a read or a sending fail. The exception
    // comes out of load() or save() after the wait, as a late network failure would.
    std::function<EntityProfile()> onLoad = [] { return record(); };
    std::function<void()> onSave = [] {};
    // The XML of the proposals in the order they were sent, those that then failed included.
    QList<QString> proposals;
    int loads = 0;
    int delayMs = 10;

    // The answer is copied before the wait, so an onLoad changed while a read is under way counts
    // from the next read on. After the wait the local copy alone is used, no member of the
    // service. The read is counted when it starts, not when it ends.
    QCoro::Task<EntityProfile> load() override {
        ++loads;
        auto answer = onLoad;
        co_await wait(delayMs);
        co_return answer();
    }
    // The proposal is noted before the wait, so a test finds it even when the answer is a failure
    // or the page has closed in the meantime.
    QCoro::Task<void> save(ProfileElement proposal) override {
        proposals.append(proposal.toXml());
        auto answer = onSave;
        co_await wait(delayMs);
        answer();
    }

private:
    // The timer lives in the coroutine's own frame, and being static the coroutine needs nothing
    // of the service while it waits. It goes on when the timer fires, so the test has to keep the
    // event loop running.
    static QCoro::Task<void> wait(int ms) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(ms);
        co_await timer;
    }
};

// Looks at any depth below root and gives null when no child has that name and type.
template <typename T>
T* child(QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}

}  // namespace

class TestEntityProfilePage : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    // The service made last. Opening a second page replaces it, so the loads and proposals of the
    // first page have to be checked before that.
    std::shared_ptr<FakeService> m_service;
    // The sessions for which a service was asked, in order; the settings test reads from the last
    // one which language the page was opened in.
    QList<Session> m_sessions;
    // Applied to a new service before the page gets it. Empty means the plain record() and a
    // sending that succeeds.
    std::function<void(FakeService&)> m_setup;
    // The Portuguese texts expected below rest on this PT. Tests of another language take a
    // changed copy through with().
    const Session kSession{{{QStringLiteral("Sessao"), QStringLiteral("S-1")},
                            {QStringLiteral("Lingua"), QStringLiteral("PT")}}};

    // Pages made here get their service from the test.
    ProfileSeams seams() {
        // The lambda holds this, so a page may use the seams only while the test object lives.
        // m_service is set before m_setup runs and before the page can start a read.
        return {[this](const Session& session) {
            m_sessions.append(session);
            m_service = std::make_shared<FakeService>(session);
            if (m_setup) {
                m_setup(*m_service);
            }
            return m_service;
        }};
    }

    // Gives back a page whose first read has succeeded. A test whose first read is meant to fail
    // has to make its page itself, or this would wait in vain.
    std::unique_ptr<EntityProfilePage> open(const Session& session) {
        auto page = std::make_unique<EntityProfilePage>(session, seams());
        page->resize(800, 1400);
        page->show();
        // On failure the macro leaves the function around it with a plain return, which open()
        // cannot have because it returns a page. The lambda takes that return, so after a time-out
        // the failure is recorded and the page is still handed back.
        [&] { QTRY_VERIFY(!page->state().busy && page->state().profile); }();
        return page;
    }

    // A failed check here leaves this helper alone; the test that called it goes on.
    static void type(EntityProfilePage& page, const QString& key, const QString& text) {
        QLineEdit* edit = page.input(key);
        QVERIFY2(edit, qPrintable(key));
        // With everything selected the commit replaces the old value instead of being added to it.
        edit->setFocus();
        edit->selectAll();
        // Typed as an input method commits it (key clicks take ASCII only).
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

    // Clicking a disabled button does nothing, without a word. Checking first makes it a failure
    // here rather than a puzzling one further on.
    static void click(QWidget* root, const char* name) {
        auto* button = root->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        QVERIFY2(button->isEnabled(), name);
        button->click();
    }

    static QToolButton* refreshButton(EntityProfilePage& page) {
        return page.findChild<TitleBar*>()->refreshButton();
    }

    // Gives an empty string while the label is hidden, even if it still holds an old text. The
    // page has to be shown, since a label in a hidden page is not visible either.
    static QString message(EntityProfilePage& page) {
        auto* label = child<QLabel>(&page, QStringLiteral("profile-message"));
        return label->isVisible() ? label->text() : QString();
    }

private slots:
    // Runs before each test, and before each row of a test with data. Clearing m_setup keeps one
    // test's failures and records out of the next.
    void init() {
        resetProcessState();
        m_fake = FakePlatform::install();
        m_sessions.clear();
        m_setup = {};
    }
    void cleanup() { m_service.reset(); }

    void showsTheRecordWithOnlyItsEditablePartsOpen() {
        auto page = open(kSession);
        auto* name = child<QLabel>(page.get(), QStringLiteral("profile-name"));
        QCOMPARE(name->text(), QStringLiteral("<b>Mercearias</b> & Cª"));
        // The text compared above would be the same in a label that draws markup; the format is
        // what makes the tags of the name appear as typed.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QVERIFY(!page->input("a:A1:Morada1")->isReadOnly());
        QVERIFY(page->input("a:A2:Morada1")->isReadOnly());
        QVERIFY(page->input("n:C1:E_Mail:extension")->isHidden());
        QVERIFY(child<QWidget>(page.get(), QStringLiteral("profile-send"))->isVisible());
        QVERIFY(!child<QWidget>(page.get(), QStringLiteral("profile-pending"))->isVisible());
        QCOMPARE(page->findChildren<QLabel*>(QStringLiteral("profile-shared")).size(), 1);
        // The maximum length: a postal code takes ten characters.
        QLineEdit* postal = page->input("a:A1:Codigo_Postal");
        postal->selectAll();
        QTest::keyClicks(postal, "123456789012");
        QCOMPARE(page->input("a:A1:Codigo_Postal")->text(), QStringLiteral("1234567890"));
    }

    void reviewThenSendMakesTheRecordPending() {
        auto page = open(kSession);
        type(*page, "a:A1:Localidade", QStringLiteral("Baile Átha Cliath 😀"));
        type(*page, "n:C1:Tel:value", QStringLiteral("+351 22 <&>"));
        click(page.get(), "profile-send");
        QVERIFY(page->reviewing());
        auto* table = child<QTableView>(page.get(), QStringLiteral("profile-changes"));
        auto* model = qobject_cast<ProfileChangesModel*>(table->model());
        // Stays attached to the model until the end of the test and turns any breach of the model
        // rules into a test failure.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One row for each edit: the address in row 0, the number in row 1.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, ProfileChangesModel::Current).data().toString(),
                 QStringLiteral("Lisboa"));
        QCOMPARE(model->index(0, ProfileChangesModel::Proposed).data().toString(),
                 QStringLiteral("Baile Átha Cliath 😀"));
        QCOMPARE(model->headerData(ProfileChangesModel::Current, Qt::Horizontal).toString(),
                 QStringLiteral("Atual"));
        QVERIFY(m_service->proposals.isEmpty());  // nothing goes before the confirmation

        // Back to the form keeps every edit; confirming sends once.
        click(page.get(), "profile-edit");
        QCOMPARE(page->value("a:A1:Localidade"), QStringLiteral("Baile Átha Cliath 😀"));
        click(page.get(), "profile-send");
        click(page.get(), "profile-confirm");
        // The answer needs the event loop, which has not run since the click, so the page is
        // certain to be busy still.
        QVERIFY(page->state().busy);
        QVERIFY(!refreshButton(*page)->isEnabled());
        QTRY_VERIFY(!page->state().busy);
        QCOMPARE(m_service->proposals.size(), 1);
        const QString sent = m_service->proposals.first();
        // The id and version of the address read at the start go back with the change: A1 and 3,
        // as record() gave them.
        QVERIFY(sent.contains(QStringLiteral("<Id>A1</Id><Version>3</Version>")));
        // In the typed "<&>" the first two characters are escaped and the ">" stays as it is,
        // hence "&lt;&amp;>". The 5 is the version of the Tel number.
        QVERIFY(sent.contains(QStringLiteral(
            "<Type>Tel</Type><Version>5</Version><Value>+351 22 &lt;&amp;></Value>")));
        // The service's record is not a pending one here, so the page itself has to mark it after
        // a sending that succeeded.
        QVERIFY(page->state().profile->pending);
        QVERIFY(child<QWidget>(page.get(), QStringLiteral("profile-pending"))->isVisible());
        QVERIFY(!child<QWidget>(page.get(), QStringLiteral("profile-send"))->isVisible());
        QVERIFY(page->input("a:A1:Localidade")->isReadOnly());
        QCOMPARE(child<TransientMessage>(page.get(), QStringLiteral("transient-message"))->text(),
                 QStringLiteral("Pedido enviado para aprovação."));
        // A second proposal is refused before anything is sent.
        page->send();
        // Called directly, past the hidden buttons: the refusal has to come from the page's own
        // methods, not just from a button that cannot be clicked.
        page->confirm();
        QCOMPARE(m_service->proposals.size(), 1);
    }

    // A pending record keeps showing the values in force, with the proposed ones in a table of
    // their own.
    void aSentProposalStandsBesideTheRecordAsItIs() {
        auto page = open(kSession);
        type(*page, "a:A1:Localidade", QStringLiteral("Porto"));
        click(page.get(), "profile-send");
        click(page.get(), "profile-confirm");
        QTRY_VERIFY(!page->state().busy);
        QCOMPARE(m_service->proposals.size(), 1);

        // Shown now, and on a page opened again while the carrier decides.
        m_setup = [](FakeService& service) {
            // This record says that something is pending but knows nothing of "Porto". The second
            // page can show it only if the proposal was kept outside the first page and its
            // service.
            service.onLoad = [] {
                EntityProfile p = record();
                p.pending = true;
                return p;
            };
        };
        auto again = open(kSession);
        // The first page is checked along with the new one, so sending and opening again have to
        // lead to the same view.
        for (EntityProfilePage* shown : {page.get(), again.get()}) {
            QVERIFY(child<QWidget>(shown, QStringLiteral("profile-pending"))->isVisible());
            QCOMPARE(shown->value("a:A1:Localidade"), QStringLiteral("Lisboa"));
            QVERIFY(shown->input("a:A1:Localidade")->isReadOnly());
            auto* table = child<QTableView>(shown, QStringLiteral("profile-pending-changes"));
            QVERIFY(table && table->isVisible());
            QCOMPARE(table->model()->rowCount(), 1);
            QCOMPARE(table->model()->index(0, ProfileChangesModel::Current).data().toString(),
                     QStringLiteral("Lisboa"));
            QCOMPARE(table->model()->index(0, ProfileChangesModel::Proposed).data().toString(),
                     QStringLiteral("Porto"));
        }
        again.reset();

        // Once the carrier has decided, the record read again has no proposal beside it.
        m_setup = {};
        auto decided = open(kSession);
        QVERIFY(!child<QWidget>(decided.get(), QStringLiteral("profile-pending"))->isVisible());
        QVERIFY(
            !child<QWidget>(decided.get(), QStringLiteral("profile-pending-changes"))->isVisible());
    }

    void titleBarAndReviewSpeakTheRecordsOwnWords() {
        m_setup = [](FakeService& service) {
            service.onLoad = [] {
                EntityProfile p = record();
                // The first value is Morada1, which the review also uses to name the address, so
                // the markup reaches both the current value and the field's name.
                p.addresses[0].values[0].second = QStringLiteral("<b>Rua</b> A");
                return p;
            };
        };
        auto page = open(kSession);
        auto* bar = page->findChild<TitleBar*>();
        QCOMPARE(bar->backButton()->toolTip(), QStringLiteral("Voltar às definições"));
        QCOMPARE(bar->refreshButton()->toolTip(), QStringLiteral("Atualizar os dados"));
        page->setSession(kSession.with(QStringLiteral("Lingua"), QStringLiteral("GB")));
        // Compared without waiting: the words change within setSession(), before the record has
        // been read again.
        QCOMPARE(bar->backButton()->toolTip(), QStringLiteral("Back to settings"));
        QTRY_VERIFY(!page->state().busy);  // read again in the other language

        type(*page, "a:A1:Morada1", QStringLiteral("<i>Nova</i> & <img src=/dev/zero>"));
        click(page.get(), "profile-send");
        const QAbstractItemModel* model =
            child<QTableView>(page.get(), QStringLiteral("profile-changes"))->model();
        // A tool tip is drawn as markup when it looks like it: it must come out as the text.
        const auto shownTip = [&](int column) {
            // Draws the tip as a tool tip would and reads back what is left. An escaped
            // "<b>Rua</b> A" comes back whole; unescaped it would come back as "Rua A", and the
            // img would be lost.
            QTextDocument tip;
            tip.setHtml(model->index(0, column).data(Qt::ToolTipRole).toString());
            return tip.toPlainText();
        };
        QCOMPARE(shownTip(ProfileChangesModel::Current), QStringLiteral("<b>Rua</b> A"));
        QCOMPARE(shownTip(ProfileChangesModel::Proposed),
                 QStringLiteral("<i>Nova</i> & <img src=/dev/zero>"));
        // The field is named after the address as it stands in the record, not after the street
        // just typed.
        QVERIFY(shownTip(ProfileChangesModel::Field).endsWith(QStringLiteral("<b>Rua</b> A")));
    }

    // Two addresses with an empty id would share one key if the key were the id alone, and an edit
    // of one would then show in the other.
    void itemsWithoutAnIdAreAllShownAndEditedApart() {
        m_setup = [](FakeService& service) {
            service.onLoad = [] {
                EntityProfile p = record();
                p.addresses[0].id.clear();
                p.addresses[1].id.clear();
                p.addresses[1].editable = true;
                // Gives the second address a street of its own, so that the review's row can be
                // told to belong to it.
                p.addresses[1].values[0].second = QStringLiteral("Rua B");
                return p;
            };
        };
        auto page = open(kSession);
        const auto cards = page->findChildren<QWidget*>(QStringLiteral("profile-card"));
        QCOMPARE(cards.size(), 3);
        // Six inputs for each address and five for the contact: its name, and a value and an
        // extension for each of its two numbers. The hidden extension of the e-mail is counted
        // too.
        QCOMPARE(page->findChildren<QLineEdit*>().size(), 6 + 6 + 5);
        // The keys come in the order of the addresses. They are asked for here because without ids
        // they cannot be written out as "a:A1:Numero" is elsewhere.
        const QStringList keys = addressKeys(*page->state().profile);
        type(*page, profile_key::address(keys[1], QStringLiteral("Numero")), QStringLiteral("9"));
        QCOMPARE(page->value(profile_key::address(keys[0], QStringLiteral("Numero"))),
                 QStringLiteral("1"));
        click(page.get(), "profile-send");
        auto* model = child<QTableView>(page.get(), QStringLiteral("profile-changes"))->model();
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(model->index(0, ProfileChangesModel::Field).data().toString().endsWith("Rua B"));
    }

    // sendAgain says whether the send button works once the failure is shown. Invalid fields can
    // be corrected and sent at once; the other rows with false keep the button locked until the
    // user refreshes.
    void failuresKeepEveryEdit_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sendAgain");
        QTest::newRow("conflict") << "conflict"
                                  << "Os dados foram alterados. Atualize a página antes de enviar."
                                  << false;
        QTest::newRow("invalid") << "invalid"
                                 << "Verifique os campos preenchidos." << true;
        QTest::newRow("shared") << "shared"
                                << "Dados partilhados: contacte a empresa para pedir a alteração."
                                << false;
        QTest::newRow("refused connection")
            << "connection"
            << "Não foi possível confirmar o envio. Atualize os dados antes de tentar novamente."
            << false;
        // It left and its answer is missing: the record is read again at once
        // and tells (here not pending, so the edits stay and may be sent).
        // The proxy failed it: nothing reached the carrier, and its own text says why.
        QTest::newRow("the proxy") << "proxy" << NetworkTexts("PT")["proxyBadGateway"] << false;
        const QString notConfirmed = EntityProfileTexts("PT")["notConfirmed"];
        QTest::newRow("time-out") << "timeout" << notConfirmed << true;
        QTest::newRow("lost after it left") << "lost" << notConfirmed << true;
    }
    void failuresKeepEveryEdit() {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        QFETCH(bool, sendAgain);
        m_setup = [failure](FakeService& service) {
            // The failure is captured by value, because this lambda lives on in the service long
            // after the setup has returned.
            service.onSave = [failure] {
                if (failure == QLatin1String("timeout"))
                    throw TimeoutFailure("late");
                // The refused and the lost connection are the same type of failure. The
                // Outcome::Unknown below is what sets them apart: with it the page reads the
                // record again by itself, without it the page locks.
                if (failure == QLatin1String("connection"))
                    throw ConnectionFailure("refused", 1);
                if (failure == QLatin1String("lost"))
                    throw ConnectionFailure("gone", 2, Outcome::Unknown);
                if (failure == QLatin1String("proxy"))
                    throw ProxyFailure(ProxyFailure::Problem::BadGateway, "502", 0);
                // The remaining rows, conflict, invalid and shared, use their name as the code of
                // the failure.
                throw EntityProfileFailure(failure);
            };
        };
        auto page = open(kSession);
        type(*page, "a:A1:Morada1", QStringLiteral("Rua de São João, 5"));
        type(*page, "c:C1:name", QStringLiteral("Ana Ó Súilleabháin"));
        click(page.get(), "profile-send");
        click(page.get(), "profile-confirm");
        QTRY_VERIFY(!page->state().busy);
        // For the time-out and the lost answer this is checked after the second read too, so a
        // read that succeeds must not wipe the message.
        QCOMPARE(message(*page), text);
        QVERIFY(!page->reviewing());
        QCOMPARE(page->value("a:A1:Morada1"), QStringLiteral("Rua de São João, 5"));
        QCOMPARE(page->value("c:C1:name"), QStringLiteral("Ana Ó Súilleabháin"));
        QCOMPARE(child<QPushButton>(page.get(), QStringLiteral("profile-send"))->isEnabled(),
                 sendAgain);
        const bool unknown =
            failure == QLatin1String("timeout") || failure == QLatin1String("lost");
        // One read for opening the page, and a second where the outcome is unknown. The count is
        // taken as soon as the page is no longer busy, so the page has to stay busy from the
        // sending through to that read.
        QCOMPARE(m_service->loads, unknown ? 2 : 1);
        if (!sendAgain) {
            // Locked until a refresh that succeeds; the refresh starts from the record again.
            refreshButton(*page)->click();
            QTRY_VERIFY(!page->state().busy);
            QVERIFY(page->state().editable());
            QVERIFY(message(*page).isEmpty());
            // The record read again replaces every widget of the one before.
            QCOMPARE(page->findChildren<QPushButton*>(QStringLiteral("profile-send")).size(), 1);
            // Two addresses and one contact. Six cards would mean that those of the earlier record
            // were still there.
            QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("profile-card")).size(), 3);
            // What was typed is carried over into the record read again.
            QCOMPARE(page->value("a:A1:Morada1"), QStringLiteral("Rua de São João, 5"));
            QCOMPARE(page->value("c:C1:name"), QStringLiteral("Ana Ó Súilleabháin"));
        }
    }

    void pendingAnswerReadsTheRecordAgain() {
        m_setup = [](FakeService& service) {
            service.onSave = [] { throw EntityProfileFailure(QStringLiteral("pending")); };
        };
        auto page = open(kSession);
        type(*page, "a:A1:Numero", QStringLiteral("2"));
        // Changed after the page is open, so the first read gives a record that can be edited and
        // the next one a pending record.
        m_service->onLoad = [] {
            EntityProfile p = record();
            p.pending = true;
            return p;
        };
        click(page.get(), "profile-send");
        click(page.get(), "profile-confirm");
        // Waiting for the second read to start comes first; the wait below then ends with that
        // read and not with the refused sending.
        QTRY_COMPARE(m_service->loads, 2);
        QTRY_VERIFY(!page->state().busy);
        QVERIFY(page->state().profile->pending);
        QVERIFY(child<QWidget>(page.get(), QStringLiteral("profile-pending"))->isVisible());
        // A pending record shows what the back office holds, not the edit.
        QCOMPARE(page->value("a:A1:Numero"), QStringLiteral("1"));
    }

    // Three blanks count as an empty street, and that alone stops the review from opening.
    void invalidInputsAreMarkedAndNothingIsSent() {
        auto page = open(kSession);
        type(*page, "a:A1:Morada1", QStringLiteral("   "));
        click(page.get(), "profile-send");
        QVERIFY(!page->reviewing());
        QVERIFY(
            child<QLabel>(page.get(), QStringLiteral("profile-invalid-a:A1:Morada1"))->isVisible());
        // The label for the mark exists for a valid field as well, but stays hidden.
        QVERIFY(
            !child<QLabel>(page.get(), QStringLiteral("profile-invalid-a:A1:Numero"))->isVisible());
        QVERIFY(m_service->proposals.isEmpty());
    }

    // Blanks around a value do not count, so "  Lisboa " is the same as "Lisboa". The review still
    // opens; it is the confirming that is disabled, with a note that says why.
    void nothingChangedDisablesSending() {
        auto page = open(kSession);
        type(*page, "a:A1:Localidade", QStringLiteral("  Lisboa "));  // blanks only
        click(page.get(), "profile-send");
        QVERIFY(page->reviewing());
        QVERIFY(!child<QPushButton>(page.get(), QStringLiteral("profile-confirm"))->isEnabled());
        auto* note = child<QLabel>(page.get(), QStringLiteral("profile-review-note"));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Não existem alterações para enviar."));
    }

    void aFailedFirstReadShowsTheMessageAndRefreshRecovers() {
        m_setup = [](FakeService& service) {
            // The return type is written out because a body that only throws would make the lambda
            // return void, which does not fit onLoad.
            service.onLoad = []() -> EntityProfile { throw FormatFailure("broken"); };
        };
        auto page = std::make_unique<EntityProfilePage>(kSession, seams());
        page->show();
        QTRY_COMPARE(message(*page), QStringLiteral("Não foi possível carregar os dados."));
        QVERIFY(!page->state().profile);
        // The page goes on using this same service, so the new answer counts from its next read.
        m_service->onLoad = [] { return record(); };
        page->reload();
        QTRY_VERIFY(page->state().profile.has_value());
        QVERIFY(page->state().editable());
    }

    void aReadTheProxyFailedSaysWhatTheProxyDid() {
        m_setup = [](FakeService& service) {
            service.onLoad = []() -> EntityProfile {
                throw ProxyFailure(ProxyFailure::Problem::Login, "407", 0);
            };
        };
        auto page = std::make_unique<EntityProfilePage>(kSession, seams());
        page->show();
        // The proxy's own text stands in place of the general message that the data could not be
        // loaded.
        QTRY_COMPARE(message(*page), NetworkTexts("PT")["proxyLogin"]);
    }

    void aLateAnswerChangesNothing() {
        // Long enough for the page to be destroyed while the answer to its proposal is still on
        // its way. The first read takes as long, and open() waits for it.
        m_setup = [](FakeService& service) { service.delayMs = 100; };
        auto page = open(kSession);
        type(*page, "a:A1:Numero", QStringLiteral("7"));
        click(page.get(), "profile-send");
        click(page.get(), "profile-confirm");
        page.reset();  // the service goes with it; the answer must not touch it
        // Past the 100 ms of the answer, so it arrives while the page no longer exists.
        QTest::qWait(200);
        // The proposal was noted before the page went, and closing the page does not send it a
        // second time.
        QCOMPARE(m_service->proposals.size(), 1);
    }

    void languageFollowsTheSession() {
        auto page = open(kSession.with(QStringLiteral("Lingua"), QStringLiteral("SV")));
        // The expected start is thirteen characters long, blanks included; the two lengths have to
        // change together.
        QCOMPARE(child<QLabel>(page.get(), QStringLiteral("profile-explain"))->text().left(13),
                 QStringLiteral("Att skicka sk"));
        page->setSession(kSession.with(QStringLiteral("Lingua"), QStringLiteral("EU")));
        // The new words are there at once, without waiting for a read.
        QCOMPARE(child<QPushButton>(page.get(), QStringLiteral("profile-send"))->text(),
                 QStringLiteral("Bidali eskaera"));
        // "BR" has no list of its own here: Portuguese.
        page->setSession(kSession.with(QStringLiteral("Lingua"), QStringLiteral("BR")));
        QCOMPARE(child<QPushButton>(page.get(), QStringLiteral("profile-send"))->text(),
                 QStringLiteral("Enviar pedido"));
    }

    // Edits not yet proposed are asked about before the page closes (its
    // back arrow, Escape outside a field); a proposal on its way too; once
    // sent, the page closes without a question.
    void editsAreNotDroppedWithoutAsking() {
        Navigator navigator;
        // A plain widget at the bottom, so that a depth of 1 later on means that the page has
        // closed.
        navigator.setRoot(new QWidget);
        QList<Unsent> asked;
        bool discard = false;
        navigator.setLeaveQuestion(
            [&asked, &discard](QWidget*, Unsent what, QString) -> QCoro::Task<bool> {
                // Notes what the question was about and answers with discard, which stays false:
                // the page must not close when asked.
                asked << what;
                co_return discard;
            });
        auto* page = new EntityProfilePage(kSession, seams());
        navigator.push(page);
        navigator.resize(800, 1400);
        navigator.show();
        QTRY_VERIFY(!page->state().busy && page->state().profile);
        QCOMPARE(page->unsentInput(), Unsent::None);
        type(*page, "a:A1:Localidade", QStringLiteral("  Lisboa "));  // blanks only
        // Blanks alone are not an edit, in line with the review, which finds nothing to send.
        QCOMPARE(page->unsentInput(), Unsent::None);
        type(*page, "a:A1:Localidade", QStringLiteral("Porto"));
        QTest::keyClick(page->input("a:A1:Localidade"), Qt::Key_Escape);  // the field's own
        page->findChild<TitleBar*>()->backButton()->click();
        auto* send = child<QPushButton>(page, QStringLiteral("profile-send"));
        send->setFocus();
        QTest::keyClick(send, Qt::Key_Escape);
        // Two questions from three attempts: the back arrow and Escape on the send button ask,
        // while Escape inside the field does not. Both tell of typed input.
        QTRY_COMPARE(asked, (QList<Unsent>{Unsent::Typed, Unsent::Typed}));
        QCOMPARE(navigator.top(), page);
        QCOMPARE(page->value("a:A1:Localidade"), QStringLiteral("Porto"));

        click(page, "profile-send");
        click(page, "profile-confirm");
        // While the proposal is on its way the page reports a state of its own, so the question
        // can differ from the one about typed edits.
        QCOMPARE(page->unsentInput(), Unsent::Awaiting);
        QTRY_VERIFY(!page->state().busy);
        QCOMPARE(page->unsentInput(), Unsent::None);
        page->findChild<TitleBar*>()->backButton()->click();
        // The page closes with the click itself and the count below stays at two, so nothing was
        // asked.
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(asked.size(), 2);
    }

    void settingsOpensTheRecordInItsLanguage() {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsArgs args;
        args.languageCode = QStringLiteral("PT");
        args.session = kSession;
        // Does nothing with the new language, so the settings page has to pass it on to the record
        // by itself.
        args.onLanguage = [](const QString&) {};
        args.profile = seams();
        auto* settings = new SettingsPage(args);
        navigator.push(settings);
        navigator.show();
        auto* row = child<QPushButton>(settings, QStringLiteral("settings-profile"));
        QVERIFY(row);
        auto* combo = child<QComboBox>(settings, QStringLiteral("settings-language"));
        // The combo shows the names of the languages and keeps their codes as item data;
        // changeLanguage() takes the code.
        settings->changeLanguage(
            combo->itemData(combo->findText(QStringLiteral("Gaeilge"))).toString());
        QVERIFY(row->findChild<QLabel*>()->parentWidget() == row);
        // The row was found before the language changed, so the change must keep this button and
        // not build a new one.
        row->click();
        auto* page = qobject_cast<EntityProfilePage*>(navigator.top());
        QVERIFY(page);
        // The record is opened with the language chosen a moment ago, not the PT given in args,
        // and still with the same Sessao.
        QCOMPARE(m_sessions.last().value(QStringLiteral("Lingua")), QStringLiteral("GA"));
        QCOMPARE(m_sessions.last().value(QStringLiteral("Sessao")), QStringLiteral("S-1"));
        QCOMPARE(kSession.value(QStringLiteral("Lingua")), QStringLiteral("PT"));  // a copy
        QTRY_VERIFY(page->state().profile.has_value());
        QCOMPARE(child<QPushButton>(page, QStringLiteral("profile-send"))->text(),
                 QStringLiteral("Seol an t-iarratas"));
    }
};

CARVELA_TEST_MAIN(TestEntityProfilePage)
}  // namespace tst_entity_profile_page
#include "tst_entity_profile_page.moc"
