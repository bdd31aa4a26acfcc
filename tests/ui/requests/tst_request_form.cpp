/*
 * Drives the request form through its real widgets and checks three things: what the user sees,
 * what state the form is in, and what would have gone over the wire. A test finds inputs and
 * buttons by object name, types or clicks, and waits for the form's asynchronous save or date
 * choice to end. It then reads the posts and questions recorded by a shared RequestWorld, whose
 * fields also script the answers: delays, failures, the yes or no and the picked date. Where a
 * real dialog is under test, its function replaces the matching entry in the fake seams before the
 * form is built.
 */
#include "core/i18n/network_texts.h"
#include "request_fakes.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/request_dialogs.h"
#include "ui/transports/held.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tst_request_form {

using namespace carvela;
using namespace carvela::test;

namespace {

// One shown form with the world behind it. The form's callback captures this, so a fixture has to
// stay where it was built. The form is declared last and is therefore destroyed first, while the
// counter its callback writes to still exists.
struct Fixture {
    // Shared with the seams, so a test can destroy the form while a save is running and still read
    // what was posted.
    std::shared_ptr<RequestWorld> world = std::make_shared<RequestWorld>();
    // Counts how often the form reported that the user left it.
    int done = 0;
    std::unique_ptr<CustomerRequestForm> form;

    // Without a draft the form starts from agreed price 301; with one, the row's values are used
    // instead. The default width of 900 lies well above the 650 at which the panels stand side by
    // side.
    explicit Fixture(std::optional<Row> draft = std::nullopt, int width = 900) {
        RequestFormInputs inputs = RequestFormInputs::fromPrice(agreedPrice("301"));
        if (draft) {
            inputs = RequestFormInputs::fromDraft(*draft);
        }
        form = std::make_unique<CustomerRequestForm>(
            session(), inputs, [this] { ++done; }, fakeSeams(world));
        form->resize(width, 800);
        form->show();
        // Delivers the pending show and layout events, so that visibility and geometry are settled
        // before a test looks at them.
        QCoreApplication::processEvents();
    }
    // Gives null for an unknown name, and callers use the result unchecked, so a renamed input
    // stops the test at once.
    QLineEdit* input(const char* name) const { return form->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(name); }
    // Replaces the content with real key events. Unlike setText, these pass through the input's
    // validator, so a refused character does not arrive. An empty text just clears the input.
    void type(const char* name, const QString& text) {
        input(name)->clear();
        QTest::keyClicks(input(name), text);
    }
    // Returns once the save has ended, including any question it asks. With confirm false the
    // request is stored as a draft; with true it is committed.
    void save(bool confirm) { await(form->save(confirm)); }
};

}  // namespace

// Every test builds its own widgets and world, so the tests do not depend on each other's order. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestRequestForm : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, so the fake platform is in place before a form
    // is created.
    void initTestCase() { FakePlatform::install(); }

    void newRequestOpensOnTheNextWorkingDayWithThePricesValues() {
        Fixture f;
        QCOMPARE(f.form->fields().loadingDate, QDate(2026, 12, 17));  // Wednesday → Thursday
        // The button shows the date in the same form in which it is later sent as Data_Origem.
        QCOMPARE(f.button("request-date")->text(), QStringLiteral("2026-12-17"));
        // The date button is named by its caption.
        auto* dateCaption = f.form->findChild<QLabel*>("request-date-caption");
        QCOMPARE(dateCaption->text(), QStringLiteral("Data de carga"));
        QVERIFY(dateCaption->isVisible());
        // The buddy link is what ties the caption to the button for keyboard and assistive use;
        // the text alone would not.
        QCOMPARE(dateCaption->buddy(), f.button("request-date"));
        QCOMPARE(f.input("request-quantity")->text(), QStringLiteral("8"));
        QCOMPARE(f.input("request-freights")->text(), QStringLiteral("1"));
        // Answer values are shown as plain text.
        QCOMPARE(f.input("request-origin-name")->text(), QStringLiteral("Armazém <b>Sul</b>"));
        auto* header = f.form->findChild<QLabel*>("request-header-line");
        // A label left at its default format would detect markup and render it, so the format is
        // checked along with the text.
        QCOMPARE(header->textFormat(), Qt::PlainText);
        QCOMPARE(header->text(), QStringLiteral("Preço combinado #301 · 650,00 €"));
    }

    // The quantity is typed in tonnes: its caption says so, with the unit as
    // the language writes quantities everywhere else, also after a switch.
    void theQuantitysCaptionNamesItsUnit() {
        Fixture f;
        // Finds the caption through its buddy, the quantity input. If no label points there it
        // gives an empty string, and the comparison fails instead of dereferencing null.
        const auto caption = [&] {
            for (auto* label : f.form->findChildren<QLabel*>()) {
                if (label->buddy() == f.input("request-quantity")) {
                    return label->text();
                }
            }
            return QString();
        };
        QCOMPARE(caption(), QStringLiteral("Quantidade (t)"));
        // The language is changed on the living form, so these checks cover the caption being
        // written again and not just its first text.
        f.form->setSession(session(QStringLiteral("FI")));
        QCOMPARE(caption(), QStringLiteral("Määrä (t)"));
        f.form->setSession(session(QStringLiteral("DE")));
        QCOMPARE(caption(), QStringLiteral("Menge (t)"));
    }

    void freightsTakeAtMostTwoDigits() {
        Fixture f;
        // The third digit is refused as it is typed: 1 and 2 arrive, 3 does not. Below, the x
        // after the 4 is refused in the same way.
        f.type("request-freights", "123");
        QCOMPARE(f.input("request-freights")->text(), QStringLiteral("12"));
        f.type("request-freights", "4x");
        QCOMPARE(f.input("request-freights")->text(), QStringLiteral("4"));
    }

    void badInputIsNamedAndNothingTypedIsLost() {
        Fixture f;
        f.type("request-quantity", "0");
        f.type("request-origin-phone", "+351 21 000 0000");
        f.type("request-guide", "GT-9");
        // setText goes past the check on keystrokes, so three digits can stand in the input. That
        // leaves the range check at saving, 1 to 99, to catch 120.
        f.input("request-freights")->setText("120");  // as a draft may hold it
        f.save(false);
        // Two fields are wrong, and both get their message from the same attempt; validation does
        // not stop at the first.
        QVERIFY(f.world->posts.isEmpty());
        QCOMPARE(f.form->findChild<QLabel*>("request-quantity-error")->text(),
                 QStringLiteral("Indique um valor superior a zero."));
        QCOMPARE(f.form->findChild<QLabel*>("request-freights-error")->text(),
                 QStringLiteral("Número de fretes: 1–99"));
        QCOMPARE(f.input("request-origin-phone")->text(), QStringLiteral("+351 21 000 0000"));
        QCOMPARE(f.input("request-guide")->text(), QStringLiteral("GT-9"));
        // The form stays open after a refused save: the button is still there and the inputs can
        // be corrected.
        QVERIFY(f.button("request-draft")->isVisible());
        QVERIFY(f.input("request-quantity")->isEnabled());

        // A decimal comma is accepted as typed and goes out as a point: 12,5 becomes 12.5.
        f.type("request-quantity", "12,5");
        f.type("request-freights", "3");
        f.save(false);
        QCOMPARE(f.world->posts.size(), 1);
        QCOMPARE(f.world->posts[0].action, QStringLiteral("Trans.CustomerRequest.Save"));
        // Index 0 holds the agreed price's number in a new request, so the quantity stands at
        // index 1.
        QCOMPARE(f.world->posts[0].parameters.at(1),
                 (QPair<QString, QString>("Quantidade", "12.5")));
        QVERIFY(f.form->findChild<QLabel*>("request-quantity-error")->isHidden());
    }

    // A language switch while the form says something: the field's error and
    // the save's outcome are said again in the new language, nothing typed lost.
    void itsMessagesFollowALanguageSwitch() {
        Fixture f;
        f.type("request-quantity", "0");
        f.save(false);
        auto* error = f.form->findChild<QLabel*>("request-quantity-error");
        QCOMPARE(error->text(), QStringLiteral("Indique um valor superior a zero."));
        f.form->setSession(session(QStringLiteral("DE")));
        // The expected text comes from the validator itself. Should it find no error, value_or
        // gives an empty string and the comparison fails.
        QCOMPARE(error->text(), validateQuantity("0", RequestTexts("DE")).value_or(QString()));
        // Guards against a German text that merely repeats the Portuguese one, which the
        // comparison above would not notice.
        QVERIFY(error->text() != QStringLiteral("Indique um valor superior a zero."));
        QCOMPARE(f.input("request-quantity")->text(), QStringLiteral("0"));

        // Correcting the quantity lets this save through, so the second half can follow the
        // outcome message through a switch as well.
        f.type("request-quantity", "8");
        f.save(false);
        auto* message = f.form->findChild<QLabel*>("request-message");
        // The message includes the number from the service's answer, so the form has to keep that
        // number to say the same thing again in another language.
        QCOMPARE(message->text(), RequestTexts("DE").withId("saved", "5200"));
        f.form->setSession(session(QStringLiteral("PT")));
        QCOMPARE(message->text(), QStringLiteral("Rascunho #5200 guardado."));
        QVERIFY(error->isHidden());
    }

    void confirmingAsksFirst() {
        Fixture f;
        // First round: the answer is no. The question has been put once, nothing is posted and the
        // form remains editable.
        f.world->answerYes = false;
        f.save(true);
        QCOMPARE(f.world->questions.size(), 1);
        QCOMPARE(f.world->questions[0].text,
                 QStringLiteral(
                     "O pedido será enviado ao transportador e deixará de poder ser alterado."));
        QVERIFY(f.world->posts.isEmpty());
        QVERIFY(!f.form->state().locked());

        // Second round on the same form: an earlier no must not block a later yes.
        f.world->answerYes = true;
        f.save(true);
        QCOMPARE(f.world->posts.size(), 1);
        // The last parameter, Marcar, tells the two kinds of save apart: 1 for a confirmed
        // request, 0 for a draft.
        QCOMPARE(f.world->posts[0].parameters.last().second, QStringLiteral("1"));
        QCOMPARE(f.world->posts[0].session, QStringLiteral("0f0e0d0c-0000-4000-8000-000000000001"));
        QCOMPARE(f.form->findChild<QLabel*>("request-message")->text(),
                 QStringLiteral("Pedido #5200 requerido. Aguarda registo pelo transportador."));
    }

    // Each row gives the service's answer or failure, the message expected for it, and whether the
    // form is locked afterwards. It locks when the request was stored or may have been stored, and
    // stays open when a second try is the right next step.
    void outcomes_data() {
        QTest::addColumn<QString>("answer");
        // The failure travels as an int and is cast back to the enum in outcomes().
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("locked");
        using F = RequestWorld::Failure;
        QTest::newRow("done") << "<Pedido>5200</Pedido>" << int(F::None)
                              << "Rascunho #5200 guardado." << true;
        // An answer with number 0 is treated like an answer with no number: the save counts as
        // unconfirmed, although the call itself succeeded.
        QTest::newRow("zero") << "<Pedido>0</Pedido>" << int(F::None)
                              << "O serviço não confirmou o número do pedido." << false;
        QTest::newRow("missing") << "" << int(F::None)
                                 << "O serviço não confirmou o número do pedido." << false;
        // After a timeout the service may already hold the request. Staying open would invite a
        // duplicate, so the form locks and sends the user to the list to check.
        QTest::newRow("timed out") << "" << int(F::Timeout)
                                   << "A resposta demorou demasiado. Confirme nos pedidos se foi "
                                      "guardado antes de repetir."
                                   << true;
        QTest::newRow("failed") << "" << int(F::Service)
                                << "Não foi possível guardar o pedido. Tente novamente." << false;
        // Nothing reached the carrier: the proxy's own text, and the form stays open.
        QTest::newRow("failed by the proxy")
            << "" << int(F::Proxy) << NetworkTexts("PT")["proxyUnreachable"] << false;
    }
    void outcomes() {
        QFETCH(QString, answer);
        QFETCH(int, failure);
        QFETCH(QString, message);
        QFETCH(bool, locked);
        Fixture f;
        f.world->answer = answer;
        f.world->failure = RequestWorld::Failure(failure);
        f.save(false);
        QCOMPARE(f.form->findChild<QLabel*>("request-message")->text(), message);
        // Locking swaps the buttons: draft and confirm go and the way back appears. An open form
        // shows the reverse.
        QCOMPARE(f.button("request-draft")->isVisible(), !locked);
        QCOMPARE(f.button("request-confirm")->isVisible(), !locked);
        QCOMPARE(f.button("request-back")->isVisible(), locked);
        QCOMPARE(f.input("request-quantity")->isReadOnly(), locked);
        QCOMPARE(f.button("request-date")->isEnabled(), !locked);
        // A locked form sends nothing more; an open one may try again.
        f.world->failure = RequestWorld::Failure::None;
        // Posts are counted for failed attempts too, so an open form reaches 2 with this second
        // save, while a locked one stays at 1.
        f.save(false);
        QCOMPARE(f.world->posts.size(), locked ? 1 : 2);
        if (locked) {
            // The way back exists in the locked form, and one click reports the end exactly once.
            f.button("request-back")->click();
            QCOMPARE(f.done, 1);
        }
    }

    void aFieldMessageGoesOnceTheFieldIsRight() {
        Fixture f;
        f.type("request-quantity", "0");
        // Clears the field. An empty number of freights is an error as well, so two messages stand
        // at once.
        f.type("request-freights", "");
        f.save(false);
        auto* quantity = f.form->findChild<QLabel*>("request-quantity-error");
        auto* freights = f.form->findChild<QLabel*>("request-freights-error");
        QVERIFY(quantity->isVisible());
        QVERIFY(freights->isVisible());
        // Still wrong while typing: the message stays; right: it goes, the other stays.
        f.type("request-quantity", "0,");
        QVERIFY(quantity->isVisible());
        // Adds to what stands there instead of replacing it: "0," becomes "0,5", which is above
        // zero, and the message goes without a new save.
        QTest::keyClicks(f.input("request-quantity"), "5");
        QVERIFY(quantity->isHidden());
        QVERIFY(freights->isVisible());
        f.type("request-freights", "2");
        QVERIFY(freights->isHidden());
        QVERIFY(f.world->posts.isEmpty());  // correcting sends nothing
    }

    // The way back is named after the place the user came from: agreed prices for a new request,
    // the drafts list for a continued one.
    void aFinishedFormShowsItsValuesAndLeadsBack_data() {
        QTest::addColumn<bool>("draft");
        QTest::addColumn<QString>("back");
        QTest::newRow("new request") << false << "Voltar aos preços combinados";
        QTest::newRow("continued draft") << true << "Voltar aos rascunhos";
    }
    void aFinishedFormShowsItsValuesAndLeadsBack() {
        QFETCH(bool, draft);
        QFETCH(QString, back);
        std::optional<Row> row;
        if (draft) {
            // The row has no quantity or guide, so the test types both before saving.
            row = Row{{"Pedido", "5101"}, {"Combinado", "304"}, {"Agenda", "0"}};
        }
        Fixture f(row);
        f.type("request-quantity", "4");
        f.type("request-guide", "GT-7");
        // The world answers yes unless told otherwise, so this save goes through to the end.
        f.save(true);
        QVERIFY(f.form->state().done);
        // Read-only, not greyed out: the values stay readable and can be copied.
        for (const char* name : {"request-origin-name", "request-origin-phone",
                                 "request-destination-name", "request-destination-phone",
                                 "request-quantity", "request-freights", "request-guide"}) {
            // Both properties are needed: isReadOnly stops changes, while isEnabled keeps the text
            // selectable. The name is passed on so that a failure says which input it was.
            QVERIFY2(f.input(name)->isReadOnly(), name);
            QVERIFY2(f.input(name)->isEnabled(), name);
        }
        // Real keystrokes prove the lock; setText would write into a read-only input too.
        QTest::keyClicks(f.input("request-guide"), "X");
        QCOMPARE(f.input("request-guide")->text(), QStringLiteral("GT-7"));
        // A button has no read-only state, so the date is locked by disabling it.
        QVERIFY(!f.button("request-date")->isEnabled());
        QCOMPARE(f.button("request-back")->text(), back);
        QTest::mouseClick(f.button("request-back"), Qt::LeftButton);
        QCOMPARE(f.done, 1);
    }

    void theConfirmQuestionSummarisesWhatIsCommitted() {
        auto world = std::make_shared<RequestWorld>();
        RequestSeams seams = fakeSeams(world);
        seams.ask = askQuestion;  // the real dialog
        // The empty braces are the callback for leaving the form, which this test does not reach.
        CustomerRequestForm form(session(), RequestFormInputs::fromPrice(agreedPrice("301")), {},
                                 seams);
        form.resize(900, 800);
        form.show();
        // The clicks and keys below go to real windows, so the form must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* freights = form.findChild<QLineEdit*>("request-freights");
        freights->clear();
        // Typed before asking, and different from the price's own value of 1, so the question must
        // take its details from the form's current fields.
        QTest::keyClicks(freights, "3");
        // Clicks confirm and waits up to five seconds for the dialog, which opens from an
        // asynchronous save. The result is null if no dialog was found, so callers check it.
        const auto ask = [&form]() -> QDialog* {
            QTest::mouseClick(form.findChild<QPushButton*>("request-confirm"), Qt::LeftButton);
            QDialog* dialog = nullptr;
            (void)QTest::qWaitFor(
                [&] {
                    // The assignment is intended: each poll looks again, and the last dialog found
                    // is kept for the return.
                    return (dialog = form.findChild<QDialog*>("question-dialog")) &&
                           dialog->isVisible();
                },
                5000);
            return dialog;
        };
        // A QPointer turns null when the dialog is destroyed, which is how the test notices that
        // it has closed.
        QPointer<QDialog> dialog = ask();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Confirmar pedido"));
        QCOMPARE(dialog->findChild<QPushButton*>("question-no")->text(),
                 QStringLiteral("Cancelar"));
        QCOMPARE(dialog->findChild<QPushButton*>("question-yes")->text(),
                 QStringLiteral("Confirmar"));
        QStringList details;
        for (auto* value : dialog->findChildren<QLabel*>("question-detail")) {
            QCOMPARE(value->textFormat(), Qt::PlainText);
            details.append(value->text());
        }
        // The list is compared in order: the two places, the loading date, the number of freights
        // just typed, and the price with its number.
        QCOMPARE(details, QStringList({"Lisboa", "Madrid", "2026-12-17", "3", "#301 · 650,00 €"}));
        // Escape answers no; nothing is sent.
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The dialog must be gone before the next round, or ask() could find the old one.
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(world->posts.isEmpty());
        // Enter confirms.
        dialog = ask();
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Return);
        // The click started the save and nobody holds its task, so the outcome has to be polled
        // for.
        QTRY_COMPARE(world->posts.size(), 1);
        QCOMPARE(world->posts[0].parameters.last().second, QStringLiteral("1"));
        // The post can be recorded before its answer has been handled, so the finished state needs
        // a wait of its own.
        QTRY_VERIFY(form.state().done);
    }

    void oneSaveAtATime() {
        Fixture f;
        // Holds back the answer, so that the first save is still running when the checks below are
        // made.
        f.world->delayMs = 50;
        // The save starts on the call, not on the await: the state is already saving in the next
        // line. The task is kept in order to wait for it later.
        auto first = f.form->save(false);
        QVERIFY(f.form->state().saving);
        QVERIFY(f.form->findChild<QWidget*>("request-progress")->isVisible());
        // With the buttons hidden the user cannot start a second save; the call below checks that
        // the form itself refuses one too.
        QVERIFY(!f.button("request-draft")->isVisible());
        await(f.form->save(true));  // ignored while the first runs
        await(std::move(first));
        // One post in total, so the confirming save neither ran nor was queued behind the first.
        QCOMPARE(f.world->posts.size(), 1);
        QVERIFY(f.form->state().done);
    }

    // The confirm question is open while the draft button saves; the "yes"
    // that comes afterwards must not post the request a second time, whether
    // the draft is still on its way or already stored.
    void aDraftSavedWhileTheConfirmQuestionIsOpenPostsOnce_data() {
        QTest::addColumn<bool>("draftAnsweredFirst");
        QTest::newRow("draft stored before the yes") << true;
        QTest::newRow("draft on its way at the yes") << false;
    }
    void aDraftSavedWhileTheConfirmQuestionIsOpenPostsOnce() {
        QFETCH(bool, draftAnsweredFirst);
        Fixture f;
        // An answer that stays open until resolve is called, which lets the test decide what
        // happens while the question is on screen.
        Held<bool> yes;
        f.world->heldAnswer = [&yes] { return yes.task(); };
        // With no delay the draft is finished before the yes. With 100 ms its answer is still
        // outstanding when the yes arrives.
        f.world->delayMs = draftAnsweredFirst ? 0 : 100;
        auto confirming = f.form->save(true);
        // The question is already asked when save(true) returns its task; the save is now waiting
        // for the answer.
        QCOMPARE(f.world->questions.size(), 1);
        // An open question does not count as a running save, so the draft is allowed to go out.
        auto drafting = f.form->save(false);
        if (draftAnsweredFirst) {
            await(std::move(drafting));
            QVERIFY(f.form->state().done);
        }
        // The form's state has changed since the question was asked. The confirming save has to
        // look at it again after the yes, or it would post a second time.
        yes.resolve(true);
        await(std::move(confirming));
        // Both tasks have to end before the world is examined; in the other case the draft was
        // awaited above.
        if (!draftAnsweredFirst) {
            await(std::move(drafting));
        }
        QCOMPARE(f.world->posts.size(), 1);
        // The single post is the draft, marked 0. The late yes does not turn it into a confirmed
        // request.
        QCOMPARE(f.world->posts[0].parameters.last(), (QPair<QString, QString>("Marcar", "0")));
        QCOMPARE(f.form->findChild<QLabel*>("request-message")->text(),
                 QStringLiteral("Rascunho #5200 guardado."));
    }

    // Blanks typed around names, phones and the rest are never sent: every
    // value on the wire, in its order.
    void typedBlanksAreNotSent() {
        Fixture f;
        f.type("request-quantity", "  12,5 ");
        f.type("request-freights", "3");
        f.type("request-origin-name", "  Armazem Norte ");
        f.type("request-origin-phone", " +351 21 000 0000  ");
        f.type("request-destination-name", "   Centro Sul  ");
        // Blanks at the ends go, those inside stay: this one is sent as "912 345 678".
        f.type("request-destination-phone", "   912 345 678 ");
        f.type("request-guide", " GT-9 ");
        f.save(true);
        QCOMPARE(f.world->posts.size(), 1);
        // SoapParameters compare as ordered pairs, so a swapped, missing or additional entry fails
        // the test just as a wrong value does.
        const SoapParameters expected{{"Combinado", "301"},
                                      {"Quantidade", "12.5"},
                                      {"Quantidade_Fretes", "3"},
                                      {"Data_Origem", "2026-12-17"},
                                      {"Nome_Origem", "Armazem Norte"},
                                      {"Nome_Destino", "Centro Sul"},
                                      {"Telefone_Origem", "+351 21 000 0000"},
                                      {"Telefone_Destino", "912 345 678"},
                                      {"Guia_Transporte", "GT-9"},
                                      {"Marcar", "1"}};
        QCOMPARE(f.world->posts[0].parameters, expected);
    }

    void aLateAnswerChangesNothing() {
        auto f = std::make_unique<Fixture>();
        f->world->delayMs = 30;
        auto world = f->world;
        auto running = f->form->save(false);
        // Destroys the form alone, in the middle of its save. The world lives on, and the answer
        // arrives after the widgets are gone.
        f->form.reset();
        await(std::move(running));  // no crash, nothing to update
        QCOMPARE(world->posts.size(), 1);
    }

    // A continued draft goes to the update action. Its stored values can be out of date or out of
    // range, and they are checked like typed ones.
    void continuedDraftSendsItsNumberAndLanguageFirst() {
        Row draft{{"Pedido", "5101"},
                  {"Combinado", "304"},
                  {"Quantidade", "16"},
                  {"Quantidade_Fretes", "120"},
                  {"Data_Origem", "2026-12-01"},
                  {"Nome_Origem", "Cais"},
                  {"Agenda", "0"}};
        Fixture f(draft);
        QCOMPARE(f.form->fields().loadingDate, QDate(2026, 12, 17));  // past: next working day
        // The stored 120 is left untouched, so the save must be stopped by validation although
        // nobody typed the bad value.
        f.save(false);
        QVERIFY(f.world->posts.isEmpty());  // 120 freights
        f.type("request-freights", "12");
        f.save(false);
        QCOMPARE(f.world->posts[0].action, QStringLiteral("Trans.Client.Update"));
        QCOMPARE(f.world->posts[0].parameters.at(0), (QPair<QString, QString>("Pedido", "5101")));
        QCOMPARE(f.world->posts[0].parameters.at(1), (QPair<QString, QString>("Language", "PT")));
        // Number and language come first and push the others back by two: the origin's name is at
        // index 4 in a new request and at 6 here.
        QCOMPARE(f.world->posts[0].parameters.at(6).second, QStringLiteral("Cais"));
    }

    void layoutsAroundSixHundredFifty() {
        // Two pixels above the limit, so that a threshold set slightly too high is noticed.
        Fixture wide(std::nullopt, 650 + 2);
        // The layout follows the form's size through events, hence the waiting form of the check.
        QTRY_VERIFY(wide.form->sideBySide());
        Fixture narrow(std::nullopt, 500);
        QTRY_VERIFY(!narrow.form->sideBySide());
        // The guide sits with the destination in the narrow layout.
        QVERIFY(narrow.form->findChild<QWidget*>("request-destination-panel")
                    ->isAncestorOf(narrow.input("request-guide")));
        QVERIFY(wide.form->findChild<QWidget*>("request-transport-panel")
                    ->isAncestorOf(wide.input("request-guide")));
        // One panel above the other when narrow, side by side when wide.
        const auto below = [](const Fixture& f) {
            return f.form->findChild<QWidget*>("request-destination-panel")->y() >
                   f.form->findChild<QWidget*>("request-origin-panel")->y();
        };
        QTRY_VERIFY(below(narrow));
        QVERIFY(!below(wide));
        // The guide input belongs to a different panel in each layout. Text typed before the
        // change must still be there after it.
        narrow.type("request-guide", "kept");
        narrow.form->resize(900, 800);
        QTRY_VERIFY(narrow.form->sideBySide());
        QTRY_VERIFY(!below(narrow));
        QCOMPARE(narrow.input("request-guide")->text(), QStringLiteral("kept"));
    }

    // Tab goes through the fields in the order they read, in either layout and
    // after the layout changed under the form.
    void tabFollowsTheReadingOrder_data() {
        // Width is the size at the start and resizedTo the one after, where 0 means that the form
        // is not resized.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("resizedTo");
        QTest::addColumn<QStringList>("order");
        const QStringList places{"request-origin-name", "request-origin-phone", "request-date",
                                 "request-destination-name", "request-destination-phone"};
        // The two orders differ in the guide: it follows the freights when wide, but comes
        // directly after the destination's phone when narrow.
        const QStringList wide = places + QStringList{"request-quantity", "request-freights",
                                                      "request-guide", "request-draft"};
        const QStringList narrow = places + QStringList{"request-guide", "request-quantity",
                                                        "request-freights", "request-draft"};
        QTest::newRow("wide") << 900 << 0 << wide;
        QTest::newRow("narrow") << 500 << 0 << narrow;
        QTest::newRow("narrow, then wide") << 500 << 900 << wide;
        QTest::newRow("wide, then narrow") << 900 << 500 << narrow;
    }

    void tabFollowsTheReadingOrder() {
        QFETCH(int, width);
        QFETCH(int, resizedTo);
        QFETCH(QStringList, order);
        Fixture f(std::nullopt, width);
        if (resizedTo > 0) {
            f.form->resize(resizedTo, 800);
        }
        // The last size given decides: 500 then 900 expects side by side, 900 then 500 expects
        // stacked. Tabbing starts once the layout has followed.
        QTRY_COMPARE(f.form->sideBySide(), (resizedTo > 0 ? resizedTo : width) >= 650);
        f.form->activateWindow();
        // Without an active window there is no focus widget, and the loop below would have nothing
        // to send keys to.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.input("request-origin-name")->setFocus(Qt::OtherFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Bounded by the expected length, so a focus chain that goes round in circles ends in a
        // failed comparison instead of an endless loop.
        while (visited.size() < order.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    void chosenDateIsSent() {
        Fixture f;
        f.world->pickedDate = QDate(2026, 12, 19);  // a Saturday may be chosen
        // Runs the form's own choosing of a date, with the world's pickedDate standing in for the
        // dialog's result.
        await(f.form->pickDate());
        QCOMPARE(f.button("request-date")->text(), QStringLiteral("2026-12-19"));
        // An empty optional stands for a dialog closed without a choice. The Saturday chosen
        // before must survive it and be sent.
        f.world->pickedDate.reset();  // dismissed: no change
        await(f.form->pickDate());
        f.save(false);
        QCOMPARE(f.world->posts[0].parameters.at(3).second, QStringLiteral("2026-12-19"));
    }

    void theDateButtonOpensThePicker() {
        auto world = std::make_shared<RequestWorld>();
        RequestSeams seams = fakeSeams(world);
        seams.pickDate = pickLoadingDate;  // the real dialog
        CustomerRequestForm form(session(), RequestFormInputs::fromPrice(agreedPrice("301")), {},
                                 seams);
        form.resize(900, 800);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* date = form.findChild<QPushButton*>("request-date");
        QTest::mouseClick(date, Qt::LeftButton);
        QDialog* dialog = nullptr;
        // Polls with an assignment, since the click opens the dialog asynchronously; dialog keeps
        // what the last poll found.
        QTRY_VERIFY((dialog = form.findChild<QDialog*>("loading-date-dialog")) != nullptr &&
                    dialog->isVisible());
        auto* typed = dialog->findChild<QLineEdit*>("loading-date-input");
        // The dialog opens on the form's present date, not on an empty input.
        QCOMPARE(typed->text(), QStringLiteral("2026-12-17"));
        typed->selectAll();
        QTest::keyClicks(typed, "2026-12-21");
        // Return in the input accepts the date, without a click on the confirm button.
        QTest::keyClick(typed, Qt::Key_Return);
        QTRY_COMPARE(date->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(form.fields().loadingDate, QDate(2026, 12, 21));
    }

    void dateDialogRefusesBadTypedDates() {
        QWidget host;
        host.show();
        const DateRange range = loadingDateRange(QDate(2026, 12, 16));
        // The dialog function is called without a form. Its task stays pending through the refused
        // dates and gives its result at the end.
        auto picking = pickLoadingDate(&host, QDate(2026, 12, 17), range, "PT");
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = host.findChild<QDialog*>("loading-date-dialog")) != nullptr);
        auto* input = dialog->findChild<QLineEdit*>("loading-date-input");
        auto* error = dialog->findChild<QLabel*>("loading-date-error");
        auto* confirm = dialog->findChild<QPushButton*>("loading-date-confirm");
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Data de carga"));
        QCOMPARE(confirm->text(), QStringLiteral("Confirmar"));
        QCOMPARE(dialog->findChild<QPushButton*>("loading-date-cancel")->text(),
                 QStringLiteral("Cancelar"));
        // One case each for text that is no date, a date past the end of the range, and the day
        // before the 16th from which the range was made.
        for (const char* bad : {"amanhã", "2031-01-02", "2026-12-15"}) {
            input->setText(QString::fromUtf8(bad));
            confirm->click();
            QVERIFY2(error->isVisible(), bad);
            QCOMPARE(error->text(), QStringLiteral("Indique uma data válida."));
            // A refused date keeps the dialog open, so the user can correct it in place.
            QVERIFY(dialog->isVisible());
        }
        input->setText("2026-12-24");
        confirm->click();
        // Three refusals have not ended the task: it completes with the first valid date.
        QCOMPARE(await(std::move(picking)), std::optional<QDate>(QDate(2026, 12, 24)));
    }
};

CARVELA_TEST_MAIN(TestRequestForm)
}  // namespace tst_request_form
#include "tst_request_form.moc"
