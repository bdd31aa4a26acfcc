/*
 * Checks the arithmetic and text rules behind current account lists: running balances, period
 * totals, balance line labels, unreadable amounts and which documents may be printed. Small
 * helpers build rows of text fields, which go through currentAccountRows or debtRunningRows to
 * gain a Subtotal; statementTotals works on those finished rows, and periodTotalsTexts turns its
 * result into labels and amounts. Money is compared as whole counts of ten-thousandths, so
 * 1234.5678 is 12345678 and rounding can't hide an error. The large expectations are computed with
 * GMP integers, apart from the code under test.
 */
#include "core/finance/current_account_rows.h"
#include "core/finance/finance_texts.h"
#include "core/finance/period_totals.h"
#include "core/i18n/app_formats.h"
#include "core/platform/failure.h"
#include "support/test_main.h"

#include <QRandomGenerator>
#include <QTest>

namespace tst_current_account_rows {

using namespace carvela;

namespace {

// The flags are fixed at "0", which makes the row an ordinary movement; a test that needs a
// balance line overwrites Sistema afterwards. Amounts are passed as text so that blank and oddly
// written values reach the parser unchanged.
Row statementRow(const QString& debit, const QString& credit, const QString& document = "12") {
    return Row{{"Empresa", "ATL01"},    {"Data_Movimento", "2024-03-05T00:00:00"},
               {"Descricao", "Fatura"}, {"Documento", document},
               {"Valor_Debito", debit}, {"Valor_Credito", credit},
               {"Sistema", "0"},        {"Anulado", "0"}};
}

// The description is the same for each debt row, so a test can tell a relabelled line from one
// left as received.
Row debtRow(const QString& document, const QString& owed, const QString& system = "0") {
    return Row{{"Empresa", "ATL01"},
               {"Descricao", "Recebido"},
               {"Documento", document},
               {"Valor_Divida", owed},
               {"Sistema", system}};
}

QStringList subtotals(const QList<Row>& rows) {
    QStringList out;
    for (const Row& row : rows) {
        out << row.value("Subtotal");
    }
    return out;
}

// A money text of a count of ten-thousandths in one of the back office's
// ways of writing it; the count itself is the independent truth.
QString written(qint64 value, int style) {
    // The sign is split off first because the integer part of a small negative amount can't carry
    // it: -50 / 10000 is 0. Callers stay far inside 64 bits, so the negation can't overflow.
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(-value) : quint64(value);
    const QString whole = QString::number(magnitude / 10000);
    // The padding keeps the place value: a count of 12340050 leaves 50, which must become "0050"
    // to give 1234.0050 and not 1234.50.
    QString fraction = QString::number(magnitude % 10000).rightJustified(4, '0');
    QString sign = negative ? "-" : "";
    switch (style) {
        case 0:  // 1234.5678
            return sign + whole + "." + fraction;
        case 1: {  // 1.234,5678 (points group thousands)
            QString grouped;
            // A point goes before a digit when the digits left, that one included, are a multiple
            // of three. For "1234567" this is at i = 1 (6 left) and i = 4 (3 left), giving
            // 1.234.567.
            for (qsizetype i = 0; i < whole.size(); ++i) {
                if (i > 0 && (whole.size() - i) % 3 == 0) {
                    grouped += '.';
                }
                grouped += whole[i];
            }
            return sign + grouped + "," + fraction;
        }
        case 2: {  // trailing zeros dropped: 1234.5
            while (fraction.endsWith('0')) {
                fraction.chop(1);
            }
            return sign + whole + (fraction.isEmpty() ? QString() : "." + fraction);
        }
        default:  // spaces around and inside, no-break space included
            return QString(" ") + sign + whole + QChar(0x00A0) + "," + fraction + "  ";
    }
}

// The 20,000-row statement: amounts of every size, in every way the back
// office writes them, with the sums and running balance worked out apart.
struct TwentyThousand {
    QList<Row> rows;
    QStringList balanceTexts;  // the running balance of each row
    // The sums and the balance count ten-thousandths, and balance is debits minus credits after
    // the last row.
    mpz_class debits = 0;
    mpz_class credits = 0;
    mpz_class balance = 0;
};

// Each amount is drawn as an integer, written into the row as text and added to the sums as the
// integer, so nothing expected here depends on the parser.
TwentyThousand twentyThousandRows() {
    // A fixed seed repeats the same amounts on later runs, so a failing row can be found again.
    QRandomGenerator random(20240531);
    TwentyThousand fixture;
    for (int i = 0; i < 20000; ++i) {
        // The cast comes before the multiplication because the product passes 32 bits: the largest
        // debit is 1999999999 * 37 = 73999999963, or 7399999.9963.
        const qint64 debit = qint64(random.bounded(2000000000)) * (random.bounded(3) == 0 ? 37 : 1);
        const qint64 credit = random.bounded(10) == 0 ? -qint64(random.bounded(100))
                                                      : qint64(random.bounded(900000000));
        // A debit is drawn even when the field is left blank; the sums below then count it as
        // zero, as the parser must.
        const bool blank = random.bounded(7) == 0;
        fixture.rows << statementRow(blank ? QString() : written(debit, i % 4),
                                     written(credit, (i + 1) % 4), QString::number(i + 1));
        // The detour through text is needed because mpz_class has no constructor from long long,
        // the type behind qint64.
        fixture.debits += mpz_class(std::to_string(blank ? 0 : debit));
        fixture.credits += mpz_class(std::to_string(credit));
        fixture.balance = fixture.debits - fixture.credits;
        // The expected text from the exact integer, written independently.
        const std::string digits = mpz_class(abs(fixture.balance)).get_str();
        // At least five digits are needed to leave one before the point: a balance of -50 has the
        // digits "50", padded to "00050", then "0.0050" with the point and "-0.0050" with the
        // sign.
        std::string padded = std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
        padded.insert(padded.size() - 4, ".");
        fixture.balanceTexts << QString::fromStdString((fixture.balance < 0 ? "-" : "") + padded);
    }
    return fixture;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data feeds its rows to the slot
// of the same name without that ending, so the two must be renamed together.
class TestCurrentAccountRows : public QObject {
    Q_OBJECT
private slots:
    // Values travel as decimal text because the forty-digit case fits no built-in integer type.
    void subtotalTextHasExactlyFourDecimals_data() {
        QTest::addColumn<QString>("value");  // ten-thousandths, in decimal
        QTest::addColumn<QString>("text");
        QTest::newRow("five ten-thousandths") << "5"
                                              << "0.0005";
        QTest::newRow("fifty") << "50"
                               << "0.0050";
        QTest::newRow("minus fifty") << "-50"
                                     << "-0.0050";
        QTest::newRow("minus twelve euros") << "-120000"
                                            << "-12.0000";
        QTest::newRow("1234.5678") << "12345678"
                                   << "1234.5678";
        QTest::newRow("zero") << "0"
                              << "0.0000";
        QTest::newRow("forty digits") << "1234567890123456789012345678901234567890"
                                      << "123456789012345678901234567890123456.7890";
    }
    void subtotalTextHasExactlyFourDecimals() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(subtotalText(MoneyValue(value.toStdString(), 10)), text);
        QCOMPARE(financialMoney(text), MoneyValue(value.toStdString(), 10));  // reads back
    }

    void statementRunningBalanceCountsEveryRow() {
        // The steps are +100, -30, -1234.5678 and -0.0050. An empty text and a lone space both
        // count as zero, and a negative debit lowers the balance.
        const QList<Row> received{statementRow("100", "0"), statementRow("0", "30"),
                                  statementRow("", "1.234,5678"), statementRow("-0,0050", " ")};
        const QList<Row> rows = currentAccountRows(received);
        QCOMPARE(subtotals(rows), (QStringList{"100.0000", "70.0000", "-1164.5678", "-1164.5728"}));
        // Copies keep every element, in order, with Subtotal at the end; the
        // received rows are untouched.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].entries().mid(0, received[i].size()), received[i].entries());
            QCOMPARE(rows[i].entries().last().first, QStringLiteral("Subtotal"));
            QVERIFY(!received[i].contains("Subtotal"));
        }
        // Statement balance lines keep their description.
        Row opening = statementRow("5", "", "-1");
        // Documento -1 with Sistema "1" is the kind of line relabelBalances renames, so an
        // unchanged "Fatura" shows that currentAccountRows leaves labels to that separate step.
        opening.set("Sistema", "1");
        QCOMPARE(currentAccountRows({opening}).first().value("Descricao"),
                 QStringLiteral("Fatura"));
    }

    void runningBalanceOverTwentyThousandRowsIsExact() {
        const TwentyThousand fixture = twentyThousandRows();
        QList<Row> received = fixture.rows;
        mpz_class expected = fixture.balance;
        // Values beyond 64 bits and the documented odd forms, at the end.
        received << statementRow("1234567890123456789012345678901234567890", "1234.5");
        expected += mpz_class("12345678901234567890123456789012345678900000");
        expected -= 12345000;
        const QList<Row> rows = currentAccountRows(received);
        QCOMPARE(rows.size(), received.size());
        // The appended row has no entry in balanceTexts, so it is cut off here and compared by
        // value on the next line.
        QCOMPARE(subtotals(rows).mid(0, 20000), fixture.balanceTexts);
        QCOMPARE(financialMoney(rows.last().value("Subtotal")), expected);
    }

    // The period's totals agree with its rows to the cent: the opening line,
    // the sums of the debits and credits, and the closing balance that the
    // last row shows.
    void periodTotalsOverTwentyThousandRowsAreExact() {
        const TwentyThousand fixture = twentyThousandRows();
        // An opening credit gives a negative start of -12345678, which shifts each later running
        // balance. The closing line carries zero amounts, so its Subtotal equals that of the last
        // movement.
        Row opening = statementRow("", "1.234,5678", "-1");
        opening.set("Sistema", "1");
        Row closing = statementRow("0.0000", "0.0000", "0");
        closing.set("Sistema", "true");
        const QList<Row> rows =
            currentAccountRows(QList<Row>{opening} + fixture.rows + QList<Row>{closing});
        const PeriodTotals totals = statementTotals(rows);
        QCOMPARE(totals.opening, mpz_class(-12345678));
        QCOMPARE(totals.debits, fixture.debits);
        // The opening line's 1234.5678 stands in the credit field but must not appear in this sum.
        QCOMPARE(totals.credits, fixture.credits);
        QCOMPARE(totals.closing, mpz_class(-12345678) + fixture.balance);
        QCOMPARE(totals.closing, financialMoney(rows.last().value("Subtotal")));

        // Shown in cents as the table rounds its cells: the closing figure is
        // the last row's balance cell.
        for (const char* language : {"PT", "en-GB", "de-DE", "FI"}) {
            // The four pairs of label and amount come in a fixed order: opening, debits, credits,
            // closing. The flag given to FinanceTexts::balance selects the closing label when
            // true.
            const auto texts = periodTotalsTexts(totals, language);
            QCOMPARE(texts.size(), 4);
            QCOMPARE(texts[0].first, FinanceTexts::balance(language, false));
            QCOMPARE(texts[3].first, FinanceTexts::balance(language, true));
            QCOMPARE(texts[3].second, financialAmount(rows.last().value("Subtotal"), language));
            QCOMPARE(texts[1].second,
                     AppFormats(language).cents(roundedCents(fixture.debits), fixture.debits < 0));
        }
        const auto pt = periodTotalsTexts(totals, "PT");
        QCOMPARE(pt[0].second, AppFormats("PT").cents(123457, true));  // -1234.5678, to the cent
        QCOMPARE(pt[1].first, QStringLiteral("Total a débito"));
        QCOMPARE(pt[2].first, QStringLiteral("Total a crédito"));
    }

    void periodTotalsTakeTheLeadingBalanceLinesAsTheOpening_data() {
        // Each row as "debit credit Documento Sistema"; "_" for an empty field.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");  // opening, debits, credits, closing
        // The opening 50 stays out of the debits: 50 + 100 - 30 = 120, a closing count of 1200000.
        QTest::newRow("opening, movements, closing")
            << QStringList{"50 _ -1 1", "100 _ 12 0", "_ 30 13 0", "0 0 0 true"}
            << QStringList{"500000", "1000000", "300000", "1200000"};
        QTest::newRow("no opening line") << QStringList{"100 _ 12 0", "_ 30 13 0"}
                                         << QStringList{"0", "1000000", "300000", "700000"};
        QTest::newRow("an opening in credit") << QStringList{"_ 20 -1 1", "5 _ 12 0"}
                                              << QStringList{"-200000", "50000", "0", "-150000"};
        // "True" is no balance line: its amount is a movement.
        QTest::newRow("capital True is a movement")
            << QStringList{"7 _ -1 True", "1 _ 12 0"} << QStringList{"0", "80000", "0", "80000"};
        // A balance line after the first movement counts as the movements do,
        // so the closing balance stays the last running balance.
        QTest::newRow("a later balance line with an amount")
            << QStringList{"1 _ 12 0", "2 _ 0 1"} << QStringList{"0", "30000", "0", "30000"};
        QTest::newRow("only balance lines")
            << QStringList{"3 _ -1 1", "0 0 0 true"} << QStringList{"30000", "0", "0", "30000"};
        QTest::newRow("empty") << QStringList{} << QStringList{"0", "0", "0", "0"};
    }
    void periodTotalsTakeTheLeadingBalanceLinesAsTheOpening() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        QList<Row> received;
        for (const QString& spec : rows) {
            // Each spec must hold four fields, as they are indexed below without a size check.
            QStringList fields = spec.split(' ');
            fields.replaceInStrings("_", "");
            Row row = statementRow(fields[0], fields[1], fields[2]);
            row.set("Sistema", fields[3]);
            received << row;
        }
        const QList<Row> shown = currentAccountRows(received);
        const PeriodTotals got = statementTotals(shown);
        QCOMPARE((QStringList{QString::fromStdString(got.opening.get_str()),
                              QString::fromStdString(got.debits.get_str()),
                              QString::fromStdString(got.credits.get_str()),
                              QString::fromStdString(got.closing.get_str())}),
                 totals);
        // An empty list has no last row to ask, so the zero totals compared above are its whole
        // check.
        if (!shown.isEmpty()) {
            QCOMPARE(got.closing, financialMoney(shown.last().value("Subtotal")));
        }
    }

    // These cases fix the grammar: at least one digit before the decimal mark, at most four after
    // it, at most one comma and no point behind that comma.
    void unreadableAmountsFailTheWholeList_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("letters") << "abc";
        QTest::newRow("two commas") << "1,2,3";
        QTest::newRow("five decimals") << "12.34567";
        QTest::newRow("no integer digit") << ".5";
        QTest::newRow("comma and point swapped") << "1,234.56";
        // QChar counts these as digits, so a parser built on isDigit() would accept them; only 0
        // to 9 may pass.
        QTest::newRow("arabic-indic digits") << QString::fromUtf16(u"\u0661\u0662");
    }
    void unreadableAmountsFailTheWholeList() {
        QFETCH(QString, amount);
        try {
            // The bad amount sits in the second row, after a readable one, so the test shows that
            // no partial list is returned.
            currentAccountRows({statementRow("1", "0"), statementRow("0", amount)});
            QFAIL("an unreadable amount was read");
        } catch (const MoneyFormatFailure& failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("Valor monetário inválido na conta corrente"));
            QCOMPARE(failure.text(), amount);
        }
        QVERIFY_THROWS_EXCEPTION(MoneyFormatFailure, debtRunningRows({debtRow("3", amount)}));
    }

    void documentsOwedRelabelAndRunningTotal() {
        // Documento -1 is the opening line and 0 the closing one. The opening 50 is counted, but
        // the closing 80 already is the total and is not added again; otherwise the last Subtotal
        // would be 160.
        const QList<Row> received{debtRow("-1", "50", "1"), debtRow("7", "10"), debtRow("8", "20"),
                                  debtRow("0", "80", "true")};
        const QList<Row> rows = debtRunningRows(relabelBalances(received, "PT"));
        QCOMPARE(rows.first().value("Descricao"), QStringLiteral("Saldo anterior"));
        QCOMPARE(rows.last().value("Descricao"), QStringLiteral("Saldo posterior"));
        QCOMPARE(rows[1].value("Descricao"), QStringLiteral("Recebido"));
        QCOMPARE(subtotals(rows), (QStringList{"50.0000", "60.0000", "80.0000", "80.0000"}));
        QCOMPARE(received.first().value("Descricao"), QStringLiteral("Recebido"));

        const QList<Row> english = relabelBalances(received, "en-US");
        QCOMPARE(english.first().value("Descricao"), QStringLiteral("Previous balance"));
        QCOMPARE(english.last().value("Descricao"), QStringLiteral("Closing balance"));
    }

    void onlyExactSystemFlagsMakeBalanceLines() {
        // "True" is not a balance line here: no label, and its amount counts.
        const QList<Row> rows = debtRunningRows(
            relabelBalances({debtRow("0", "5", "True"), debtRow("-2", "1", "2")}, "PT"));
        QCOMPARE(rows[0].value("Descricao"), QStringLiteral("Recebido"));
        QCOMPARE(rows[1].value("Descricao"), QStringLiteral("Recebido"));
        QCOMPARE(subtotals(rows), (QStringList{"5.0000", "6.0000"}));
        // Printing reads the flag more loosely: "True" makes no balance line above, yet it is
        // enough to refuse the print.
        QVERIFY(!financeDocumentCanPrint(debtRow("4", "1", "True")));
        // A system line with an unreadable or empty number counts towards the total.
        QCOMPARE(subtotals(debtRunningRows({debtRow("", "5", "1"), debtRow("x", "1", "1")})),
                 (QStringList{"5.0000", "6.0000"}));
    }

    // A document is printable when its number is a positive integer and neither flag is set. Blank
    // flags count as not set, and the number may exceed 64 bits, so converting it to a built-in
    // integer would refuse valid documents.
    void canPrint_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<bool>("printable");
        QTest::newRow("real document") << "20240101"
                                       << "0"
                                       << "0" << true;
        QTest::newRow("beyond 64 bits") << "99999999999999999999999"
                                        << ""
                                        << "" << true;
        QTest::newRow("zero") << "0"
                              << "0"
                              << "0" << false;
        QTest::newRow("negative") << "-3"
                                  << "0"
                                  << "0" << false;
        QTest::newRow("empty") << ""
                               << "0"
                               << "0" << false;
        QTest::newRow("not a number") << "FT12"
                                      << "0"
                                      << "0" << false;
        QTest::newRow("system TRUE with spaces") << "12"
                                                 << " TRUE "
                                                 << "0" << false;
        QTest::newRow("cancelled") << "12"
                                   << "0"
                                   << "1" << false;
        QTest::newRow("cancelled True") << "12"
                                        << "0"
                                        << "True" << false;
    }
    void canPrint() {
        QFETCH(QString, document);
        QFETCH(QString, system);
        QFETCH(QString, cancelled);
        QFETCH(bool, printable);
        const Row row{{"Documento", document}, {"Sistema", system}, {"Anulado", cancelled}};
        QCOMPARE(financeDocumentCanPrint(row), printable);
        // A row with no Documento field at all must be refused just like the empty number in the
        // data.
        QVERIFY(!financeDocumentCanPrint(Row{{"Sistema", "0"}}));  // absent number
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc file included after it, as done below; without
// that the link fails.
CARVELA_TEST_GUILESS_MAIN(TestCurrentAccountRows)
}  // namespace tst_current_account_rows
#include "tst_current_account_rows.moc"
