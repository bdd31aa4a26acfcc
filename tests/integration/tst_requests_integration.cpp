/*
 * Drives the request screens as a user would, against a local back office, and checks both the
 * screens and how many requests of each action arrived. The first tests follow a draft from price
 * list to confirmation, the Escape key in the narrow layout, and typed input across a change of
 * width. The data-driven ones arm a fault, send one save, update or cancel, and check that the
 * screen offers a second try only when the first surely had no effect. Each fault is armed after
 * the screen has loaded, and disarmed before the next row, because limit, endpoint and faults are
 * shared.
 */
#include "backoffice_fixture.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/transport_service.h"
#include "core/platform/task.h"
#include "core/settings/api_endpoint.h"
#include "support/async.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/confirmed_history_page.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/draft_view.h"
#include "ui/requests/mobile_request.h"
#include "ui/requests/mobile_request_body.h"
#include "ui/requests/request_list_model.h"
#include "ui/requests/request_pane_body.h"
#include "ui/requests/tablet_request.h"
#include "ui/root/app.h"
#include "ui/shell/mobile_nav.h"
#include "ui/shell/shell.h"
#include "ui/shell/tablet_shell.h"
#include "window_sign_in.h"

#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace tst_requests_integration {

using namespace carvela;
using namespace carvela::test;

// Requesting transports through the real screens, against the stand-in back office.
class TestRequestsIntegration : public StandInTest {
    Q_OBJECT
private:
    // Filled by arm() and emptied by disarm(); emptying it ends the short limit, so later reads
    // get their usual time again.
    std::optional<SharedClientLimit> m_shortLimit;  // while a fault is armed

    // The dialog is a window of its own, so it is searched for among the top-level widgets. Hidden
    // ones are passed over, as a question already answered may still await deletion.
    static QDialog* openQuestion() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog && dialog->objectName() == QLatin1String("question-dialog") &&
                dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // The question may open only after the event loop has run, hence the wait. Call it after the
    // action that asks has been started, not before.
    static void answerQuestion(bool yes) {
        QTRY_VERIFY_WITH_TIMEOUT(openQuestion() != nullptr, 10000);
        openQuestion()->findChild<QPushButton*>(yes ? "question-yes" : "question-no")->click();
    }

    // The cast is unchecked, so call this only after signInThroughTheWindow() has brought up the
    // shell.
    static Shell* shellOf(App& app) { return static_cast<Shell*>(app.shell()); }

    // Keeps the order of the model's rows, so an index found in this list can be passed straight
    // to rowAt().
    static QStringList numbers(const CustomerRequestsPage* page) {
        QStringList list;
        for (int r = 0; r < page->model()->rowCount(); ++r) {
            list.append(page->model()->rowAt(r).value("Pedido"));
        }
        return list;
    }

    // The comma in "12,5" is deliberate: the first test expects the stored draft to read "12.5".
    // The phone number is compared again once the draft is continued.
    static void fill(CustomerRequestForm* form) {
        form->findChild<QLineEdit*>("request-quantity")->setText("12,5");
        form->findChild<QLineEdit*>("request-freights")->setText("2");
        form->findChild<QLineEdit*>("request-origin-phone")->setText("+351 210 000 000");
        form->findChild<QLineEdit*>("request-guide")->setText("GT-INT");
    }

    QString messageOf(CustomerRequestForm* form) {
        return form->findChild<QLabel*>("request-message")->text();
    }

private slots:

    // One request number links the steps: it is taken from the save message, found among the
    // drafts, confirmed, and finally looked for among the confirmed requests.
    void draftContinueConfirmAndCancel() {
        QVERIFY(m_server->resetData());
        App app;
        app.resize(1280, 800);
        app.show();
        signInThroughTheWindow(app);

        // Choose an agreed price among several hundred and save a draft.
        shellOf(app)->open(Section::Request);
        // The page type depends on the window's width. The cast gives null if 1280 pixels did not
        // produce the wide layout, and the check below then stops the test.
        auto* pane = qobject_cast<TabletRequest*>(shellOf(app)->currentPage());
        QVERIFY(pane);
        CombinedPriceList* prices = pane->body()->priceList();
        QTRY_COMPARE_WITH_TIMEOUT(prices->readState(), ReadState::Done, 30000);
        // Guards the premise of the search: with only a few prices loaded, finding one among
        // several hundred would not be tested.
        QVERIFY2(prices->loaded() >= 300, qPrintable(QString::number(prices->loaded())));
        prices->findChild<QLineEdit*>("prices-search")->setText("lisboa");
        QVERIFY(!prices->shown().isEmpty());
        prices->choose(0);
        CustomerRequestForm* form = pane->body()->form();
        QVERIFY(form);
        fill(form);
        form->findChild<QPushButton*>("request-draft")->click();
        static const QRegularExpression saved(QStringLiteral("^Rascunho #([0-9]+) guardado\\.$"));
        QTRY_VERIFY_WITH_TIMEOUT(saved.match(messageOf(form)).hasMatch(), 30000);
        const QString number = saved.match(messageOf(form)).captured(1);
        // A single click must send a single save; a repeated one would leave a second draft
        // behind.
        QCOMPARE(m_server->received("Trans.CustomerRequest.Save"), 1);
        form->findChild<QPushButton*>("request-back")->click();
        QVERIFY(!pane->body()->selection());

        // It is among the drafts; continue it and confirm.
        shellOf(app)->open(Section::Drafts);
        auto* drafts = qobject_cast<CustomerRequestsPage*>(shellOf(app)->currentPage());
        QVERIFY(drafts);
        QTRY_COMPARE_WITH_TIMEOUT(drafts->readState(), ReadState::Done, 30000);
        QVERIFY2(numbers(drafts).contains(number), qPrintable(numbers(drafts).join(',')));
        // The row is fetched through its position in numbers(), which matches the model as long as
        // the list has not been read again in between.
        const Row row = drafts->model()->rowAt(int(numbers(drafts).indexOf(number)));
        QCOMPARE(row.value("Quantidade"), QStringLiteral("12.5"));
        drafts->continueDraft(row);
        auto* view = qobject_cast<DraftView*>(app.navigator()->top());
        QVERIFY(view);
        QCOMPARE(view->form()->fields().originPhone, QStringLiteral("+351 210 000 000"));
        view->findChild<QPushButton*>("request-confirm")->click();
        // Confirming asks first, and nothing is sent until the answer is yes.
        answerQuestion(true);
        QTRY_COMPARE_WITH_TIMEOUT(
            messageOf(view->form()),
            QStringLiteral("Pedido #%1 requerido. Aguarda registo pelo transportador.").arg(number),
            30000);
        // A continued draft is updated under its own number and not saved as a new one, which is
        // why this action is counted here.
        QCOMPARE(m_server->received("Trans.Client.Update"), 1);
        view->findChild<QPushButton*>("request-back")->click();
        // Both conditions are needed: the list was already Done before the confirmation, so the
        // state alone could be that of the old reading.
        QTRY_VERIFY_WITH_TIMEOUT(
            drafts->readState() == ReadState::Done && !numbers(drafts).contains(number), 30000);

        // Cancel another draft: it disappears.
        const QStringList before = numbers(drafts);
        QVERIFY(!before.isEmpty());
        // Remembered before the cancel, since row 0 will hold a different draft, or none,
        // afterwards.
        const QString other = before.first();
        // Started without waiting: the cancel pauses on its question, which the next line answers.
        // Waiting here would block before the answer could be given.
        startTask(drafts, drafts->cancel(drafts->model()->rowAt(0)));
        answerQuestion(true);
        QTRY_COMPARE_WITH_TIMEOUT(drafts->lastMessage(), QStringLiteral("Rascunho cancelado."),
                                  30000);
        // The success message alone does not show that the list followed; the number must also be
        // gone from a finished reading.
        QTRY_VERIFY_WITH_TIMEOUT(
            drafts->readState() == ReadState::Done && !numbers(drafts).contains(other), 30000);
        QCOMPARE(m_server->received("Trans.Client.Cancel"), 1);

        // The confirmed request is among the confirmed ones.
        shellOf(app)->open(Section::Confirmed);
        auto* confirmed = qobject_cast<ConfirmedHistoryPage*>(shellOf(app)->currentPage());
        QVERIFY(confirmed);
        QTRY_COMPARE_WITH_TIMEOUT(confirmed->page()->readState(), ReadState::Done, 30000);
        QVERIFY(numbers(confirmed->page()).contains(number));
    }

    // Escape goes back one step at a time, and the widget with the focus decides which step: a
    // field keeps the key, a button in the form returns to the price list, and the price list
    // leaves for the menu.
    void compactPaneTakesTheBackKeyStepByStep() {
        App app;
        app.resize(600, 900);
        app.show();
        signInThroughTheWindow(app);
        Shell* shell = shellOf(app);
        shell->open(Section::Request);
        auto* pane = qobject_cast<MobileRequest*>(shell->currentPage());
        QVERIFY(pane);
        QVERIFY(!shell->mobileNav()->isVisible());  // full screen
        RequestPaneBody* body = pane->body()->body();
        QTRY_COMPARE_WITH_TIMEOUT(body->priceList()->readState(), ReadState::Done, 30000);
        body->priceList()->choose(0);
        QVERIFY(body->selection());
        auto* guide = body->form()->findChild<QLineEdit*>("request-guide");
        guide->setFocus();
        QTest::keyClick(guide, Qt::Key_Escape);
        QVERIFY(body->selection());  // Escape in a field is the field's own
        auto* draft = body->form()->findChild<QPushButton*>("request-draft");
        // The focus has to leave the text field first, or this Escape would also stay with the
        // field.
        draft->setFocus();
        QTest::keyClick(draft, Qt::Key_Escape);
        QVERIFY(!body->selection());  // back to the list, still in the section
        QCOMPARE(shell->currentPage(), pane);
        body->priceList()->setFocus();
        QTest::keyClick(body->priceList(), Qt::Key_Escape);
        // The section may change only after the event loop has run, so it is waited for, while the
        // step before is checked at once.
        QTRY_COMPARE(shell->state().section, Section::Menu);
    }

    // What was typed is never dropped without asking, and crossing the wide
    // layout's width keeps the form, what was typed, a save in flight and
    // its answer; a continued draft asks before it closes, as does the window.
    void typedInputSurvivesTheWidthAndIsNeverDroppedWithoutAsking() {
        QVERIFY(m_server->resetData());
        App app;
        // Records each question in order. The sizes checked below, 2, 3, 3, 5 and 6, show which
        // ways out asked and which did not.
        QList<Unsent> asked;
        bool discard = false;
        // Stands in for the dialog and answers with discard: false keeps the user on the screen,
        // true lets the input go.
        app.navigator()->setLeaveQuestion(
            [&asked, &discard](QWidget*, Unsent what, QString) -> QCoro::Task<bool> {
                asked << what;
                co_return discard;
            });
        app.resize(1280, 800);
        app.show();
        // The typing and the shortcut below need keyboard focus, which an inactive window does not
        // give reliably.
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        signInThroughTheWindow(app);
        Shell* shell = shellOf(app);
        shell->open(Section::Request);
        auto* wide = qobject_cast<TabletRequest*>(shell->currentPage());
        QVERIFY(wide);
        RequestPaneBody* body = wide->body();
        QTRY_COMPARE_WITH_TIMEOUT(body->priceList()->readState(), ReadState::Done, 30000);
        body->priceList()->choose(0);
        // Becomes null if the form is destroyed, so a change of layout that built a new form would
        // show in the comparisons below.
        QPointer<CustomerRequestForm> form = body->form();
        auto* guide = form->findChild<QLineEdit*>("request-guide");
        guide->setFocus();
        QTest::keyClicks(guide, "GT-1");
        QTest::keyClick(guide, Qt::Key_Escape);  // the field's own
        // This shortcut and the click on the menu are the two ways out that ask. The Escape before
        // them is kept by the field, so exactly two questions are expected.
        QTest::keyClick(guide, Qt::Key_1, Qt::AltModifier);
        QTest::mouseClick(shell->tabletShell()->findChild<QWidget*>("menu-drafts"), Qt::LeftButton);
        QTRY_COMPARE(asked, (QList<Unsent>{Unsent::Typed, Unsent::Typed}));
        QCOMPARE(shell->state().section, Section::Request);
        QCOMPARE(body->form(), form);

        // A save in flight while the window narrows: its answer shows in the same form.
        QVERIFY(m_server->fault(
            R"({"action":"Trans.CustomerRequest.Save","kind":"slow","delayMs":1500})"));
        // The answer is held back for 1500 ms, which leaves time to narrow the window and try to
        // leave while the save is still under way.
        form->findChild<QLineEdit*>("request-quantity")->setText("3");
        form->findChild<QPushButton*>("request-draft")->click();
        QVERIFY(form->state().saving);
        app.resize(700, 900);
        QTRY_VERIFY(qobject_cast<MobileRequest*>(shell->currentPage()));
        auto* compact = qobject_cast<MobileRequest*>(shell->currentPage());
        // The body is the same object in both layouts: the narrow page takes over the one the wide
        // page held, and with it the form, its text and the pending save.
        QCOMPARE(compact->body()->body(), body);
        QCOMPARE(body->form(), form.data());
        QCOMPARE(guide->text(), QStringLiteral("GT-1"));
        // The pane takes the focus so that Escape means leaving and is not used up by a field.
        compact->setFocus();
        QTest::keyClick(compact, Qt::Key_Escape);
        QTRY_COMPARE(asked.size(), 3);
        // With a save under way the question differs from the one for typed text, since the result
        // is not known yet.
        QCOMPARE(asked.last(), Unsent::Awaiting);
        static const QRegularExpression saved(QStringLiteral("^Rascunho #([0-9]+) guardado\\.$"));
        QTRY_VERIFY_WITH_TIMEOUT(saved.match(messageOf(form)).hasMatch(), 30000);
        // Neither the change of width nor the attempt to leave may send the save again.
        QCOMPARE(m_server->received("Trans.CustomerRequest.Save"), 1);
        QVERIFY(m_server->resetFaults());
        app.resize(1280, 800);
        QTRY_VERIFY(qobject_cast<TabletRequest*>(shell->currentPage()));
        QVERIFY(saved.match(messageOf(form)).hasMatch());
        // Saved: nothing is left unsent, so the way out asks no more.
        QTest::mouseClick(shell->tabletShell()->findChild<QWidget*>("menu-drafts"), Qt::LeftButton);
        // Checked without waiting: with nothing unsent there is no question to pause on, so the
        // click changes the section directly.
        QCOMPARE(shell->state().section, Section::Drafts);
        QCOMPARE(asked.size(), 3);

        // A continued draft: its back arrow, Escape and the window's close ask.
        auto* drafts = qobject_cast<CustomerRequestsPage*>(shell->currentPage());
        QTRY_COMPARE_WITH_TIMEOUT(drafts->readState(), ReadState::Done, 30000);
        QVERIFY(drafts->model()->rowCount() > 0);
        drafts->continueDraft(drafts->model()->rowAt(0));
        auto* view = qobject_cast<DraftView*>(app.navigator()->top());
        QVERIFY(view);
        auto* phone = view->form()->findChild<QLineEdit*>("request-destination-phone");
        phone->setFocus();
        // One digit is enough to make the continued draft count as unsent.
        QTest::keyClicks(phone, "9");
        QTest::keyClick(phone, Qt::Key_Escape);
        view->findChild<QToolButton*>("back")->click();
        // The close is refused while the question is open. With the back arrow that makes two more
        // questions, from 3 to 5; the Escape typed in the phone field adds none.
        QVERIFY(!app.close());
        QTRY_COMPARE(asked.size(), 5);
        QCOMPARE(app.navigator()->top(), view);
        QVERIFY(app.isVisible());
        // From here the answer is to discard, so the same Escape, now pressed on a button, asks a
        // sixth time and does close the draft.
        discard = true;
        auto* confirm = view->findChild<QPushButton*>("request-confirm");
        confirm->setFocus();
        QTest::keyClick(confirm, Qt::Key_Escape);
        // A depth of 1 means the draft's page has been taken off and only the first page is left.
        QTRY_COMPARE(app.navigator()->depth(), 1);
        QCOMPARE(asked.size(), 6);
        // Discarding must send nothing: the typed digit is dropped, not saved.
        QCOMPARE(m_server->received("Trans.Client.Update"), 0);
    }

    // How a save, an update or a cancel ends when its answer goes wrong. One
    // request reaches the stand-in at most; a second is offered only when
    // nothing arrived or the back office refused: after a lost, cut or late
    // answer the screen locks and the request list tells what happened.
    static void faultRows(const QString& prefix) {
        // Adds eight rows for each prefix. The prefix becomes part of the row's name, and the save
        // test reads it back to choose its screen.
        for (const char* kind :
             {"truncated", "lost", "drop", "stall", "slow", "refused", "error", "fault500"}) {
            QTest::newRow(qPrintable(prefix + QLatin1String(kind))) << QString::fromLatin1(kind);
        }
    }
    // False for the kinds where the request surely had no effect: "refused" never arrived, and
    // "error" and "fault500" are answers that say no. For the others, such as "lost" or "slow",
    // the back office may have carried it out, so a second try could do it twice.
    static bool outcomeUnknown(const QString& kind) {
        return kind != QLatin1String("refused") && kind != QLatin1String("error") &&
               kind != QLatin1String("fault500");
    }
    // The next request of the action misbehaves; "refused" points the
    // endpoint at a closed port. The limit is short: the stand-in's slow
    // answer comes after 2.5 s.
    bool arm(const QString& action, const QString& kind) {
        m_shortLimit.emplace(std::chrono::milliseconds(1000));
        // Needs no fault at the server, because the request never gets there; that is why the
        // tests expect 0 received for this kind and 1 for the rest.
        if (kind == QLatin1String("refused")) {
            ApiEndpoint::current().set(QUrl(QStringLiteral("https://127.0.0.1:%1/service.asmx")
                                                .arg(LoopbackServer::closedPort())));
            return true;
        }
        QJsonObject fault{{"action", action}, {"kind", kind}};
        // At 2500 ms the answer comes well after the limit of 1000 ms, so the client gives up
        // first and reports a timeout.
        if (kind == QLatin1String("slow")) {
            fault.insert("delayMs", 2500);
        }
        // At 200 ms the connection closes well within the limit of 1000 ms, so this ends as a cut
        // answer and not as a timeout, which the save form words differently.
        if (kind == QLatin1String("stall")) {
            fault.insert("delayMs", 200);  // half the answer, then the connection closes
        }
        if (kind == QLatin1String("error")) {
            fault.insert("text", "Pedido recusado");
        }
        return m_server->fault(QJsonDocument(fault).toJson(QJsonDocument::Compact));
    }
    // Limit and endpoint are restored before the wait, so a request sent again in that time would
    // reach the server and be counted. With the endpoint still at a closed port, a repeat would go
    // unseen.
    void disarm(const QString& kind) {
        m_shortLimit.reset();
        ApiEndpoint::current().set(m_server->url("/service.asmx"));
        // Past the stand-in's own delay: nothing is sent a second time meanwhile.
        QTest::qWait(kind == QLatin1String("slow") ? 2500 : 300);
    }
    // The language is fixed because the tests compare messages with RequestTexts for "PT".
    static Session signedIn() { return signInDemo(kDemoUser, QStringLiteral("PT")); }

    void aSaveWhoseAnswerGoesWrongIsNotOfferedAgain_data() {
        QTest::addColumn<QString>("kind");
        // Both prefixes together give 16 rows: every fault once for a new request and once for a
        // continued draft.
        faultRows(QStringLiteral("new request, "));
        faultRows(QStringLiteral("continued draft, "));
    }
    void aSaveWhoseAnswerGoesWrongIsNotOfferedAgain() {
        QFETCH(QString, kind);
        // A row named "continued draft, lost" takes the draft path with the update action; "new
        // request, lost" takes the price list and the save action.
        const bool draft = QString::fromLatin1(QTest::currentDataTag()).startsWith("continued");
        const QString action = draft ? QStringLiteral("Trans.Client.Update")
                                     : QStringLiteral("Trans.CustomerRequest.Save");
        QVERIFY(m_server->resetData());
        const Session session = signedIn();
        std::unique_ptr<TabletRequest> pane;
        std::unique_ptr<CustomerRequestsPage> drafts;
        QPointer<DraftView> view;
        CustomerRequestForm* form = nullptr;
        if (draft) {
            drafts = std::make_unique<CustomerRequestsPage>(
                session, [] {}, true);
            drafts->resize(1100, 800);
            drafts->show();
            QTRY_COMPARE_WITH_TIMEOUT(drafts->readState(), ReadState::Done, 30000);
            QVERIFY(drafts->model()->rowCount() > 0);
            drafts->continueDraft(drafts->model()->rowAt(0));
            // No App is built here, so the draft opens as a window of its own and has to be found
            // among the top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<DraftView*>(w)) {
                    view = shown;
                }
            }
            QVERIFY(view);
            form = view->form();
        } else {
            pane = std::make_unique<TabletRequest>(session, [] {});
            pane->resize(1100, 800);
            pane->show();
            QTRY_COMPARE_WITH_TIMEOUT(pane->body()->priceList()->readState(), ReadState::Done,
                                      30000);
            pane->body()->priceList()->choose(3);
            form = pane->body()->form();
        }
        fill(form);
        // Taken as a base because the page has already read the list by now; only readings after
        // this point are compared.
        const int reads = m_server->received("Trans.Client.Requests");
        // Armed only now, since the short limit or the closed port would otherwise upset the
        // loading of the screen itself.
        QVERIFY(arm(action, kind));
        form->findChild<QPushButton*>("request-draft")->click();
        // Saving has to begin within the click, or the wait that follows would be satisfied before
        // anything was sent.
        QVERIFY(form->state().saving);
        QTRY_VERIFY_WITH_TIMEOUT(!form->state().saving, 30000);
        disarm(kind);

        const RequestTexts texts(QStringLiteral("PT"));
        const bool unknown = outcomeUnknown(kind);
        // Three wordings are told apart: "slow" gives the timeout text, "lost" the not-confirmed
        // text, and "refused" the plain error text.
        QCOMPARE(messageOf(form), kind == QLatin1String("slow") ? texts["timeout"]
                                  : unknown                     ? texts["notConfirmed"]
                                                                : texts["error"]);
        QCOMPARE(form->state().locked(), unknown);
        // The two buttons swap: after an unknown outcome saving is hidden and only the way back is
        // shown, after a certain failure saving is offered again.
        QCOMPARE(form->findChild<QPushButton*>("request-draft")->isVisible(), !unknown);
        QCOMPARE(form->findChild<QPushButton*>("request-back")->isVisible(), unknown);
        QCOMPARE(m_server->received(action), kind == QLatin1String("refused") ? 0 : 1);
        if (draft) {
            // The list beneath reads again at once when the outcome is unknown.
            QCOMPARE(m_server->received("Trans.Client.Requests"), reads + (unknown ? 1 : 0));
            QTRY_COMPARE_WITH_TIMEOUT(drafts->readState(), ReadState::Done, 30000);
            // The pointer is null if the view has already closed, and deleting null does nothing.
            // It goes here, ahead of the next row, whose search would otherwise find this window
            // too.
            delete view.data();
        }
        QVERIFY(m_server->resetFaults());
    }

    void aCancelWhoseAnswerGoesWrongIsNotOfferedAgain_data() {
        QTest::addColumn<QString>("kind");
        faultRows(QString());
    }
    void aCancelWhoseAnswerGoesWrongIsNotOfferedAgain() {
        QFETCH(QString, kind);
        QVERIFY(m_server->resetData());
        RequestSeams seams = RequestSeams::standard();
        // Answers yes at once in place of the dialog, so the cancel runs on to its request without
        // a click.
        seams.ask = [](QWidget*, Question, QString) -> QCoro::Task<bool> { co_return true; };
        CustomerRequestsPage drafts(
            signedIn(), [] {}, true, seams);
        drafts.resize(1100, 800);
        drafts.show();
        QTRY_COMPARE_WITH_TIMEOUT(drafts.readState(), ReadState::Done, 30000);
        QVERIFY(drafts.model()->rowCount() > 0);
        const Row row = drafts.model()->rowAt(0);
        // The page has read the list already, so the later count is measured against this number.
        const int reads = m_server->received("Trans.Client.Requests");
        QVERIFY(arm(QStringLiteral("Trans.Client.Cancel"), kind));
        // Started and not awaited, so that the busy state can be seen while the request is under
        // way.
        startTask(&drafts, drafts.cancel(row));
        QVERIFY(drafts.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!drafts.busy(), 30000);
        // Read before disarm(), which lets events run for at least 300 ms; the text compared is
        // therefore the one the cancel ended with.
        const QString message = drafts.lastMessage();
        disarm(kind);

        const RequestTexts texts(QStringLiteral("PT"));
        const bool unknown = outcomeUnknown(kind);
        // A cancel has no separate wording for a timeout: "slow" gives the same not-confirmed text
        // as "lost", unlike in the save form.
        QCOMPARE(message, unknown ? texts["cancelNotConfirmed"] : texts["error"]);
        QCOMPARE(m_server->received("Trans.Client.Cancel"),
                 kind == QLatin1String("refused") ? 0 : 1);
        // Unknown: the list is read again and shows whether the draft went.
        QCOMPARE(m_server->received("Trans.Client.Requests"), reads + (unknown ? 1 : 0));
        QTRY_COMPARE_WITH_TIMEOUT(drafts.readState(), ReadState::Done, 30000);
        // Clears the fault so that it cannot strike the next row while its page loads.
        QVERIFY(m_server->resetFaults());
    }
};

CARVELA_TEST_MAIN(TestRequestsIntegration)
}  // namespace tst_requests_integration
#include "tst_requests_integration.moc"
