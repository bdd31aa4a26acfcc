/*
 * Checks three pieces of finance code: reading an amount typed with point or comma into an exact
 * integer, rounding and showing it in cents, and building the address that prints a document.
 * Amounts are whole ten-thousandths in a GMP integer, so 1.234,56 becomes 12345600 and no digit is
 * lost to floating point. Bad input is reported by exceptions, whose contents the tests compare.
 */
#include "core/i18n/app_formats.h"
#include "core/i18n/money.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_money {

using namespace carvela;

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void reading_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("tenThousandths");
        // Typed parameters make the rows stream the optional type the column was declared with; Qt
        // Test stops on a row whose type differs.
        auto row = [](const char* name, std::optional<QString> text, const char* value) {
            QTest::newRow(name) << text << QString::fromLatin1(value);
        };
        row("comma decimal, point groups", "1.234,56", "12345600");
        // A lone point is the decimal sign: 1.234 is one and a bit, and times 10000 gives 12340.
        // Only a comma turns points into group marks, as in the row above.
        row("point alone is decimal", "1.234", "12340");
        row("negative half", "-0,5", "-5000");
        row("plus sign", "+3", "30000");
        row("spaces everywhere", " 1 234,56 ", "12345600");
        row("no-break spaces", QStringLiteral("1\u00A0234\u202F567,8"), "12345678000");
        row("four decimals", "12.3456", "123456");
        row("minus zero", "-0", "0");
        row("empty", QString(), "0");
        row("blank", " \t", "0");
        row("absent", std::nullopt, "0");
        // The expected value has 28 digits, so it is compared as text and the amount must never
        // pass through a 64-bit integer.
        row("beyond 64 bits", "123456789012345678901234,5", "1234567890123456789012345000");
    }
    void reading() {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, tenThousandths);
        QCOMPARE(QString::fromStdString(financialMoney(text).get_str()), tenThousandths);
    }

    void malformed_data() {
        QTest::addColumn<QString>("text");
        // Near misses: a fifth decimal, a missing digit on either side of the point, two points
        // without a comma, a doubled or trailing sign, an exponent, and a digit outside ASCII.
        for (const char* text : {"1,234.56", "12.34567", ".5", "5.", "1.2.3", "abc", "--1", "1-",
                                 "+-1", "1e3", "\u0661"}) {
            QTest::newRow(text) << QString::fromUtf8(text);
        }
    }
    void malformed() {
        QFETCH(QString, text);
        try {
            financialMoney(text);
            QFAIL("a malformed amount was read");
        } catch (const MoneyFormatFailure& failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("Valor monetário inválido na conta corrente"));
            QCOMPARE(failure.text(), text);
        }
    }

    void display_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const AppFormats de(QStringLiteral("DE"));
        // The amount is rounded to cents first: 0,004 is 40 ten-thousandths, less than half of the
        // 100 in a cent, and gives zero, which shows as empty text. 0,005 is 50 and gives one
        // cent.
        QTest::newRow("below half a cent") << "0,004"
                                           << "";
        QTest::newRow("half a cent") << "0,005" << de.cents(1);
        QTest::newRow("minus half a cent") << "-0,005" << de.cents(1, true);
        QTest::newRow("minus below half a cent: no signed zero") << "-0,004"
                                                                 << "";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("grouped") << "-1234567,891"
                                 << "-1.234.567,89";
    }
    void display() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(financialAmount(text, QStringLiteral("DE")), shown);
    }

    void rounding() {
        QCOMPARE(roundedCents(123449), mpz_class(1234));
        QCOMPARE(roundedCents(123450), mpz_class(1235));
        // The result is a magnitude: -123450 gives 1235 without its sign, so the caller has to add
        // the minus.
        QCOMPARE(roundedCents(-123450), mpz_class(1235));
    }

    void printAddress_data() {
        QTest::addColumn<PrintValues>("values");
        QTest::addColumn<QString>("result");  // the address, or the failure message
        // Values that need encoding: blanks round the server are trimmed, a space becomes +, and
        // +, =, & and / are percent-encoded.
        const PrintValues complete = {
            {"Servidor", " print.example/x "},
            {"Relatorio", "Fatura A4"},
            {"Empresa", "E&1"},
            {"Documento", "FT 2024/7"},
            {"Tipo_Documento", "FT"},
            {"Pais", "PT"},
            {"Sessao", "k=1+2"},
            {"Codigo_Lingua", "pt-PT"},
        };
        auto with = [&](const QString& key, const QString& value) {
            PrintValues changed = complete;
            changed.insert(key, value);
            return changed;
        };
        QTest::newRow("host without scheme")
            << complete
            << "https://print.example/x?s=k%3D1%2B2&e=E%261&t=FT&d=FT+2024%2F7&p=PT&c=pt-PT"
               "&r=Fatura+A4";
        QTest::newRow("https with port kept")
            << with("Servidor", "https://print.example:8443/r/")
            << "https://print.example:8443/r/?s=k%3D1%2B2&e=E%261&t=FT&d=FT+2024%2F7&p=PT"
               "&c=pt-PT&r=Fatura+A4";
        QTest::newRow("non-ASCII as UTF-8")
            << with("Relatorio", QStringLiteral("Guia*ção_-."))
            << "https://print.example/x?s=k%3D1%2B2&e=E%261&t=FT&d=FT+2024%2F7&p=PT&c=pt-PT"
               "&r=Guia*%C3%A7%C3%A3o_-.";
        QTest::newRow("http") << with("Servidor", "http://print.example/x")
                              << "Invalid HTTPS print server";
        QTest::newRow("user information")
            << with("Servidor", "https://me@print.example/x") << "Invalid HTTPS print server";
        QTest::newRow("query") << with("Servidor", "https://print.example/x?a=1")
                               << "Invalid HTTPS print server";
        // A bare ? or # is refused too, although nothing follows it.
        QTest::newRow("empty query")
            << with("Servidor", "https://print.example/x?") << "Invalid HTTPS print server";
        QTest::newRow("fragment") << with("Servidor", "https://print.example/x#")
                                  << "Invalid HTTPS print server";
        QTest::newRow("empty server") << with("Servidor", "") << "Invalid HTTPS print server";
        QTest::newRow("no host") << with("Servidor", "https:///x") << "Invalid HTTPS print server";
        // Both the type and the server are bad here. The message names the type, which fixes the
        // order: missing values are looked for before the server is judged.
        QTest::newRow("blank type before the server") << [&] {
            PrintValues v = with("Tipo_Documento", "  ");
            v.insert("Servidor", "http://bad");
            return v;
        }() << "Incomplete print response: Tipo_Documento";
        QTest::newRow("missing country") << [&] {
            PrintValues v = complete;
            v.remove("Pais");
            return v;
        }() << "Incomplete print response: Pais";
        QTest::newRow("report first") << PrintValues() << "Incomplete print response: Relatorio";
    }
    void printAddress() {
        QFETCH(PrintValues, values);
        QFETCH(QString, result);
        try {
            // One column serves both outcomes: an address returned where a failure is expected
            // differs from the message and fails the comparison.
            QCOMPARE(documentPrintUri(values).toString(QUrl::FullyEncoded), result);
        } catch (const FormatFailure& failure) {
            QCOMPARE(failure.message(), result);
        }
    }

    void financeLocales() {
        const QList<QPair<QString, QString>> table = {
            {"NL", "nl-NL"}, {"GA", "ga-IE"}, {"SV", "sv-SE"}, {"DA", "da-DK"}, {"FI", "fi-FI"},
            {"NB", "nb-NO"}, {"GB", "en-GB"}, {"US", "en-US"}, {"GL", "gl-ES"}, {"CA", "ca-ES"},
            {"EU", "eu-ES"}, {"ES", "es-ES"}, {"FR", "fr-FR"}, {"DE", "de-DE"}, {"IT", "it-IT"},
            {"BR", "pt-BR"}, {"PT", "pt-PT"}, {"XX", "pt-PT"}, {"", "pt-PT"}};
        // An unknown or empty code gives pt-PT, while BR keeps pt-BR of its own.
        for (const auto& [code, tag] : table) {
            QCOMPARE(financeLocale(code), tag);
        }
    }
};

CARVELA_TEST_GUILESS_MAIN(TestMoney)
}  // namespace tst_money
#include "tst_money.moc"
