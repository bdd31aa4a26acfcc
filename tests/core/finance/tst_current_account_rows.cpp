#include "core/finance/current_account_rows.h"
#include "core/platform/failure.h"
#include "support/test_main.h"

#include <QRandomGenerator>
#include <QTest>

namespace tst_current_account_rows {

using namespace carvela;

namespace {

Row statementRow(const QString& debit, const QString& credit, const QString& document = "12") {
    return Row{{"Empresa", "ATL01"},    {"Data_Movimento", "2024-03-05T00:00:00"},
               {"Descricao", "Fatura"}, {"Documento", document},
               {"Valor_Debito", debit}, {"Valor_Credito", credit},
               {"Sistema", "0"},        {"Anulado", "0"}};
}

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
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(-value) : quint64(value);
    const QString whole = QString::number(magnitude / 10000);
    QString fraction = QString::number(magnitude % 10000).rightJustified(4, '0');
    QString sign = negative ? "-" : "";
    switch (style) {
        case 0:  // 1234.5678
            return sign + whole + "." + fraction;
        case 1: {  // 1.234,5678 (points group thousands)
            QString grouped;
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

}  // namespace

class TestCurrentAccountRows : public QObject {
    Q_OBJECT
private slots:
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
        opening.set("Sistema", "1");
        QCOMPARE(currentAccountRows({opening}).first().value("Descricao"),
                 QStringLiteral("Fatura"));
    }

    void runningBalanceOverTwentyThousandRowsIsExact() {
        QRandomGenerator random(20240531);
        QList<Row> received;
        mpz_class expected = 0;
        QStringList expectedTexts;
        for (int i = 0; i < 20000; ++i) {
            const qint64 debit =
                qint64(random.bounded(2000000000)) * (random.bounded(3) == 0 ? 37 : 1);
            const qint64 credit = random.bounded(10) == 0 ? -qint64(random.bounded(100))
                                                          : qint64(random.bounded(900000000));
            const bool blank = random.bounded(7) == 0;
            received << statementRow(blank ? QString() : written(debit, i % 4),
                                     written(credit, (i + 1) % 4), QString::number(i + 1));
            expected += mpz_class(std::to_string(blank ? 0 : debit));
            expected -= mpz_class(std::to_string(credit));
            // The expected text from the exact integer, written independently.
            const std::string digits = mpz_class(abs(expected)).get_str();
            std::string padded =
                std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
            padded.insert(padded.size() - 4, ".");
            expectedTexts << QString::fromStdString((expected < 0 ? "-" : "") + padded);
        }
        // Values beyond 64 bits and the documented odd forms, at the end.
        received << statementRow("1234567890123456789012345678901234567890", "1234.5");
        expected += mpz_class("12345678901234567890123456789012345678900000");
        expected -= 12345000;
        const QList<Row> rows = currentAccountRows(received);
        QCOMPARE(rows.size(), received.size());
        QCOMPARE(subtotals(rows).mid(0, 20000), expectedTexts);
        QCOMPARE(financialMoney(rows.last().value("Subtotal")), expected);
    }

    void unreadableAmountsFailTheWholeList_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("letters") << "abc";
        QTest::newRow("two commas") << "1,2,3";
        QTest::newRow("five decimals") << "12.34567";
        QTest::newRow("no integer digit") << ".5";
        QTest::newRow("comma and point swapped") << "1,234.56";
        QTest::newRow("arabic-indic digits") << QString::fromUtf16(u"\u0661\u0662");
    }
    void unreadableAmountsFailTheWholeList() {
        QFETCH(QString, amount);
        try {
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
        QVERIFY(!financeDocumentCanPrint(debtRow("4", "1", "True")));
        // A system line with an unreadable or empty number counts towards the total.
        QCOMPARE(subtotals(debtRunningRows({debtRow("", "5", "1"), debtRow("x", "1", "1")})),
                 (QStringList{"5.0000", "6.0000"}));
    }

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
        QVERIFY(!financeDocumentCanPrint(Row{{"Sistema", "0"}}));  // absent number
    }
};

CARVELA_TEST_GUILESS_MAIN(TestCurrentAccountRows)
}  // namespace tst_current_account_rows
#include "tst_current_account_rows.moc"
