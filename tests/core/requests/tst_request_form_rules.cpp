/*
 * Checks the rules behind the request form without any server. They follow the form's own path: a
 * price or a draft row becomes inputs, the inputs become initial fields, the fields are validated
 * and turned into SOAP parameters, and the answer or failure of the save becomes an outcome that
 * sets the form's final state. Dates are passed in and not read from the clock, so the results do
 * not depend on the day of the run. Where a post is needed, a function that throws takes its
 * place.
 */
#include "core/platform/failure.h"
#include "core/requests/freight_count.h"
#include "core/requests/request_dates.h"
#include "core/requests/request_form_state.h"
#include "core/requests/request_quantity.h"
#include "support/async.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_request_form_rules {

using namespace carvela;

namespace {

// Many expected messages are looked up here by key, so those checks follow the text table; others
// spell out the wording and pin it.
const RequestTexts pt(QStringLiteral("PT"));

// 2026-12-14 is a Monday.
QDateTime at(int day, int hour = 10) {
    // Days 14 to 20 therefore run from Monday to Sunday of one week, which the date tests rely on.
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0));
}

// The price is filled by position, so the values must stay in the order of its fields: "301" comes
// out later as Combinado and "Armazém Lisboa" as the name at the origin.
RequestFormInputs priceInputs() {
    CombinedPrice price{"301", "Lisboa",         "Madrid",        "Paletes", "650,00 €",
                        "8",   "Armazém Lisboa", "Centro Madrid", "PT",      "ES"};
    return RequestFormInputs::fromPrice(price);
}

// Later checks depend on the gaps in this row: the origin city stands under Origem while the
// destination has Cidade_Destino, and there is no price and no name for the destination.
Row draftRow() {
    return Row{{"Pedido", "5101"},
               {"Combinado", "304"},
               {"Origem", "Porto"},
               {"Cidade_Destino", "Lyon"},
               {"Quantidade", "16"},
               {"Quantidade_Fretes", "3"},
               {"Nome_Origem", "Cais"},
               {"Telefone_Origem", "+351 1"},
               {"Data_Origem", "2026-12-20"},
               {"Agenda", "0"}};
}

// The parse result is dereferenced at once, so inner has to be well-formed XML.
XmlDocument answer(const QString& inner) {
    return *XmlDocument::parse(QStringLiteral("<r><Error>0</Error>") + inner +
                               QStringLiteral("</r>"));
}

// Keeps the order of the parameters, so comparing the list pins their sequence as well as their
// names.
QStringList names(const SoapParameters& parameters) {
    QStringList list;
    for (const auto& p : parameters) {
        list.append(p.first);
    }
    return list;
}

}  // namespace

class TestRequestFormRules : public QObject {
    Q_OBJECT
private slots:
    void nextWorkingDayOnEachWeekday_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("Monday") << 14 << QDate(2026, 12, 15);
        QTest::newRow("Tuesday") << 15 << QDate(2026, 12, 16);
        QTest::newRow("Wednesday") << 16 << QDate(2026, 12, 17);
        QTest::newRow("Thursday") << 17 << QDate(2026, 12, 18);
        // Friday, Saturday and Sunday all lead to Monday 21, which is three, two and one days
        // ahead.
        QTest::newRow("Friday") << 18 << QDate(2026, 12, 21);
        QTest::newRow("Saturday") << 19 << QDate(2026, 12, 21);
        QTest::newRow("Sunday") << 20 << QDate(2026, 12, 21);
    }
    void nextWorkingDayOnEachWeekday() {
        QFETCH(int, day);
        QFETCH(QDate, expected);
        // The last and the first hour of a day must give the same date: the time of day plays no
        // part.
        QCOMPARE(nextWorkingDay(at(day, 23)), expected);
        QCOMPARE(nextWorkingDay(at(day, 0)), expected);
    }

    void dateTextPadsEveryPart() {
        QCOMPARE(dateText(QDate(2025, 3, 10)), QStringLiteral("2025-03-10"));
        // The year is padded to four digits too, so 987 becomes "0987".
        QCOMPARE(dateText(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
    }

    void draftDates_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QDate>("expected");
        // Opened on Saturday 19 December: the next working day is Monday 21.
        QTest::newRow("past") << "2026-12-18" << QDate(2026, 12, 21);
        // Weekends are skipped only when a new date has to be proposed. A saved date that is not
        // past is kept, even on a Saturday.
        QTest::newRow("today, a Saturday") << "2026-12-19" << QDate(2026, 12, 19);
        QTest::newRow("next week") << "2026-12-24" << QDate(2026, 12, 24);
        // Only the date part counts; the time after it is dropped.
        QTest::newRow("with a time") << "2026-12-24T00:00:00" << QDate(2026, 12, 24);
        QTest::newRow("unreadable") << "24/12/2026x" << QDate(2026, 12, 21);
        // It has the right form, but February has no 30th, so it is treated like unreadable text.
        QTest::newRow("impossible") << "2026-02-30" << QDate(2026, 12, 21);
        QTest::newRow("empty") << "" << QDate(2026, 12, 21);
    }
    void draftDates() {
        QFETCH(QString, saved);
        QFETCH(QDate, expected);
        Row draft = draftRow();
        draft.set("Data_Origem", saved);
        // The form opens at 18:00, and a draft for that same day still counts as current.
        QCOMPARE(initialLoadingDate(draft, at(19, 18)), expected);
    }

    void typedDates() {
        const DateRange range = loadingDateRange(QDate(2026, 12, 14));
        QCOMPARE(range.last, QDate(2031, 1, 1));
        // A fixed locale makes the day-first form "24/12/2026" readable whatever the machine's own
        // settings are.
        const QLocale locale(QLocale::Portuguese, QLocale::Portugal);
        QCOMPARE(readTypedDate(" 2026-12-24 ", range, locale), QDate(2026, 12, 24));
        QCOMPARE(readTypedDate("24/12/2026", range, locale), QDate(2026, 12, 24));
        // Both ends are tested at the edge: the last day itself is accepted, the day after it is
        // not, and neither is 13 December, the day before the range starts.
        QCOMPARE(readTypedDate("2031-01-01", range, locale), QDate(2031, 1, 1));
        QCOMPARE(readTypedDate("2031-01-02", range, locale), std::nullopt);
        QCOMPARE(readTypedDate("2026-12-13", range, locale), std::nullopt);
        // Unreadable text and a date out of range give the same empty result, so the caller cannot
        // tell them apart by it.
        QCOMPARE(readTypedDate("amanhã", range, locale), std::nullopt);
    }

    void freightCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // There are three different refusals: not a whole number, not above zero, and above 99.
        const QString range = QStringLiteral("Número de fretes: 1–99");
        QTest::newRow("one") << "1"
                             << "";
        QTest::newRow("ninety-nine, blanks") << " 99 "
                                             << "";
        QTest::newRow("zero") << "0" << pt["positive"];
        // A minus sign still makes a whole number, so the complaint is about its size and not its
        // form.
        QTest::newRow("negative") << "-4" << pt["positive"];
        QTest::newRow("hundred and twenty") << "120" << range;
        // Thirty digits do not fit a 64-bit integer. The overflow must still be reported as out of
        // range and not as text that is no number.
        QTest::newRow("very long") << "123456789012345678901234567890" << range;
        QTest::newRow("letters") << "abc" << pt["integer"];
        QTest::newRow("decimal") << "2.5" << pt["integer"];
        QTest::newRow("empty") << "" << pt["integer"];
    }
    void freightCount() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // No message means that the text is accepted, which the table writes as an empty string.
        QCOMPARE(FreightCount::validate(text, pt).value_or(QString()), message);
    }

    void freightFilterTakesOneOrTwoDigits() {
        // The filter judges text while it is being typed, so it differs from validate(). It lets
        // the empty field through, which validate() refuses, and it rejects a blank, which
        // validate() trims off " 99 ".
        QVERIFY(FreightCount::acceptsEdit(""));
        QVERIFY(FreightCount::acceptsEdit("7"));
        QVERIFY(FreightCount::acceptsEdit("42"));
        QVERIFY(!FreightCount::acceptsEdit("423"));
        QVERIFY(!FreightCount::acceptsEdit("4a"));
        QVERIFY(!FreightCount::acceptsEdit(" 4"));
    }

    void quantity_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");  // empty: refused
        // Comma and point both serve as decimal separator, but a point goes out.
        QTest::newRow("comma") << "12,5"
                               << "12.5";
        QTest::newRow("point") << "12.5"
                               << "12.5";
        QTest::newRow("whole") << " 8 "
                               << "8";
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        QTest::newRow("trailing point") << "12."
                                        << "12";
        // Zeros that add nothing are dropped at both ends, so "12,50" is sent as "12.5" and
        // "007,25" as "7.25".
        QTest::newRow("trailing zeros") << "12,50"
                                        << "12.5";
        QTest::newRow("zero fraction") << "7,000"
                                       << "7";
        QTest::newRow("leading zeros") << "007,25"
                                       << "7.25";
        // Small values keep their plain decimal form and are not sent with an exponent.
        QTest::newRow("small") << "0,0001"
                               << "0.0001";
        QTest::newRow("plus") << "+3"
                              << "3";
        QTest::newRow("zero") << "0"
                              << "";
        // Zero is judged by value, not by spelling, so "0,00" is refused like "0".
        QTest::newRow("zero decimals") << "0,00"
                                       << "";
        QTest::newRow("point alone") << "."
                                     << "";
        QTest::newRow("negative") << "-3"
                                  << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("exponent") << "1e3"
                                  << "";
        QTest::newRow("infinity") << "inf"
                                  << "";
        QTest::newRow("two separators") << "1,2,3"
                                        << "";
        // Blanks are trimmed around the number but not accepted as a grouping mark inside it.
        QTest::newRow("inner blank") << "1 000"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void quantity() {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        const auto message = validateQuantity(text, pt);
        // A row is accepted exactly when its sent column is not empty.
        QCOMPARE(!message.has_value(), !sent.isEmpty());
        // Every refusal carries the same message, and the canonical form must refuse the same
        // texts as the validation.
        if (message) {
            QCOMPARE(*message, QStringLiteral("Indique um valor superior a zero."));
            QCOMPARE(canonicalQuantity(text), std::nullopt);
            return;
        }
        // What an accepted quantity goes out as.
        QCOMPARE(canonicalQuantity(text), std::optional<QString>(sent));
        RequestFormFields fields = RequestFormFields::initial(priceInputs(), at(14));
        fields.quantity = text;
        // Index 1 holds the quantity only for a new request; a draft puts Pedido and Language in
        // front. The extra parentheses keep the comma in the QPair type from splitting the macro's
        // arguments.
        QCOMPARE(saveParameters(priceInputs(), fields, false, "PT").at(1),
                 (QPair<QString, QString>("Quantidade", sent)));
    }

    void newRequestAndDraftParameters() {
        RequestFormInputs fresh = priceInputs();
        // Opened on Friday 18, so the proposed loading date is Monday 21.
        RequestFormFields fields = RequestFormFields::initial(fresh, at(18));
        QCOMPARE(fields.loadingDate, QDate(2026, 12, 21));
        QCOMPARE(fields.freights, QStringLiteral("1"));
        QCOMPARE(fields.originName, QStringLiteral("Armazém Lisboa"));
        // The fields keep the blanks as typed; they are removed when the parameters are built.
        fields.quantity = " 12,5 ";
        fields.guide = " GT-1 ";
        // The language is passed in but is not among the ten names expected for a new request;
        // only the update of a draft sends it.
        const SoapParameters sent = saveParameters(fresh, fields, false, "ES");
        QCOMPARE(saveAction(fresh), QStringLiteral("Trans.CustomerRequest.Save"));
        QCOMPARE(names(sent),
                 QStringList({"Combinado", "Quantidade", "Quantidade_Fretes", "Data_Origem",
                              "Nome_Origem", "Nome_Destino", "Telefone_Origem", "Telefone_Destino",
                              "Guia_Transporte", "Marcar"}));
        QCOMPARE(sent.at(0).second, QStringLiteral("301"));
        QCOMPARE(sent.at(1).second, QStringLiteral("12.5"));
        QCOMPARE(sent.at(3).second, QStringLiteral("2026-12-21"));
        QCOMPARE(sent.at(8).second, QStringLiteral("GT-1"));
        // Marcar carries the third argument of saveParameters(): "0" here, and "1" for the draft
        // saved with true below.
        QCOMPARE(sent.at(9).second, QStringLiteral("0"));

        const RequestFormInputs draft = RequestFormInputs::fromDraft(draftRow());
        QCOMPARE(draft.originCity, QStringLiteral("Porto"));  // the fallback key
        QCOMPARE(draft.destinationCity, QStringLiteral("Lyon"));
        QCOMPARE(draft.priceText, QStringLiteral(" €"));  // no Preco
        const RequestFormFields kept = RequestFormFields::initial(draft, at(14));
        QCOMPARE(kept.quantity, QStringLiteral("16"));
        QCOMPARE(kept.freights, QStringLiteral("3"));
        QCOMPARE(kept.originPhone, QStringLiteral("+351 1"));
        QCOMPARE(kept.destinationName, QString());
        // The 20th is a Sunday, but it was saved in the draft and is not past on the 14th, so it
        // stays.
        QCOMPARE(kept.loadingDate, QDate(2026, 12, 20));
        const SoapParameters update = saveParameters(draft, kept, true, "ES");
        QCOMPARE(saveAction(draft), QStringLiteral("Trans.Client.Update"));
        QCOMPARE(names(update).mid(0, 3), QStringList({"Pedido", "Language", "Combinado"}));
        QCOMPARE(update.at(0).second, QStringLiteral("5101"));
        QCOMPARE(update.at(1).second, QStringLiteral("ES"));
        // These are the ten parameters of a new request plus Pedido and Language.
        QCOMPARE(update.size(), 12);
        QCOMPARE(update.last().second, QStringLiteral("1"));
    }

    void validationNamesEachBadField() {
        RequestFormFields fields = RequestFormFields::initial(priceInputs(), at(14));
        fields.quantity = "0";
        fields.freights = "120";
        // Both fields are wrong at once, and each must get its own message: the first error must
        // not hide the second.
        const FieldErrors errors = validateRequest(fields, pt);
        QVERIFY(!errors.valid());
        QCOMPARE(errors.quantity, pt["positive"]);
        QCOMPARE(errors.freights, QStringLiteral("Número de fretes: 1–99"));
    }

    void saveAnswers_data() {
        QTest::addColumn<QString>("inner");
        // The enum travels through the table as an int, a type that QTest can store and print.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("id");
        using R = SaveOutcome::Result;
        QTest::newRow("valid") << "<Pedido> 5123 </Pedido>" << int(R::Done) << "5123";
        // The id stays text; reading it as a number and writing it back would turn "007" into "7".
        QTest::newRow("leading zeros kept") << "<Pedido>007</Pedido>" << int(R::Done) << "007";
        // answer() puts Error 0 in front of every row, so that code alone does not confirm a save.
        // A positive number in Pedido is needed as well.
        QTest::newRow("zero") << "<Pedido>0</Pedido>" << int(R::Unconfirmed) << "";
        QTest::newRow("missing") << "<Other>5</Other>" << int(R::Unconfirmed) << "";
        QTest::newRow("not a number") << "<Pedido>abc</Pedido>" << int(R::Unconfirmed) << "";
        QTest::newRow("negative") << "<Pedido>-4</Pedido>" << int(R::Unconfirmed) << "";
    }
    void saveAnswers() {
        QFETCH(QString, inner);
        QFETCH(int, result);
        QFETCH(QString, id);
        const SaveOutcome outcome = readSaveAnswer(answer(inner));
        QCOMPARE(int(outcome.result), result);
        QCOMPARE(outcome.id, id);
    }

    void postSaveClassifiesFailuresAndPostsOnce() {
        int posts = 0;
        const auto throwing = [&posts](auto failure) {
            return [&posts, failure](QString, SoapParameters, QString) -> QCoro::Task<XmlDocument> {
                ++posts;
                throw failure;
                // This line is not reached, but co_return makes the lambda a coroutine. The
                // failure is thus stored in the task and raised when it is awaited, not thrown by
                // the call itself.
                co_return XmlDocument();
            };
        };
        using R = SaveOutcome::Result;
        QCOMPARE(test::await(postSave(throwing(TimeoutFailure("late")), "A", {}, "s")).result,
                 R::TimedOut);
        QCOMPARE(test::await(postSave(throwing(ServiceFailure("x")), "A", {}, "s")).result,
                 R::Failed);
        // Without an explicit outcome, a connection failure counts as a plain failure; the same
        // failure marked Unknown gives NotConfirmed below.
        QCOMPARE(test::await(postSave(throwing(ConnectionFailure("x", 2)), "A", {}, "s")).result,
                 R::Failed);
        // It left and its answer was lost or unreadable: the back office may hold it.
        QCOMPARE(test::await(
                     postSave(throwing(ConnectionFailure("x", 2, Outcome::Unknown)), "A", {}, "s"))
                     .result,
                 R::NotConfirmed);
        QCOMPARE(
            test::await(postSave(throwing(ServiceFailure("x", Outcome::Unknown)), "A", {}, "s"))
                .result,
            R::NotConfirmed);
        // Five saves led to five posts, so no kind of failure makes postSave() send again.
        QCOMPARE(posts, 5);
    }

    void finishingASave() {
        RequestFormState state;
        // Set as it would be during a save, to show that finish() clears it.
        state.saving = true;
        state.finish({SaveOutcome::Result::Done, "42", {}}, false, pt);
        QVERIFY(state.done && !state.saving && state.locked());
        QCOMPARE(state.message, QStringLiteral("Rascunho #42 guardado."));

        RequestFormState confirmed;
        // The second argument picks the wording: false reports a stored draft, true a submitted
        // request.
        confirmed.finish({SaveOutcome::Result::Done, "42", {}}, true, pt);
        QCOMPARE(confirmed.message,
                 QStringLiteral("Pedido #42 requerido. Aguarda registo pelo transportador."));

        RequestFormState late;
        // Nobody knows whether a save that timed out was stored, so the form locks: a second try
        // could create the request twice.
        late.finish({SaveOutcome::Result::TimedOut, {}, {}}, true, pt);
        QVERIFY(late.timedOut && late.locked() && late.finished());

        RequestFormState lost;
        lost.saving = true;
        lost.finish({SaveOutcome::Result::NotConfirmed, {}, {}}, true, pt);
        QVERIFY(lost.notConfirmed && lost.locked() && lost.finished() && !lost.done);
        QCOMPARE(lost.message, pt["notConfirmed"]);
        QVERIFY(!lost.message.isEmpty());

        // After these two results the form stays open, so the user can try again.
        for (auto result : {SaveOutcome::Result::Unconfirmed, SaveOutcome::Result::Failed}) {
            RequestFormState open;
            open.saving = true;
            open.finish({result, {}, {}}, true, pt);
            QVERIFY(!open.locked());
            QCOMPARE(open.message,
                     result == SaveOutcome::Result::Unconfirmed
                         ? QStringLiteral("O serviço não confirmou o número do pedido.")
                         : pt["error"]);
        }
    }
};

CARVELA_TEST_GUILESS_MAIN(TestRequestFormRules)
}  // namespace tst_request_form_rules
#include "tst_request_form_rules.moc"
