/*
 * Checks the words and page rules of the finance views without a server: captions, balance labels
 * and counts looked up by language code, then start dates, the accepted date range, the address
 * choice and date cells. Lookups take short codes such as FI and regional ones such as fi-FI, and
 * the unknown codes tried here read Portuguese. A test with a twin ending in _data runs once for
 * each row that twin adds. No state is shared between the tests.
 */
#include "core/finance/finance_page_state.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/languages.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_finance_texts {

using namespace carvela;

class TestFinanceTexts : public QObject {
    Q_OBJECT
private slots:
    void everyLanguageHasEveryKey() {
        // Completeness: tst_text_tables walks every registered table.
        const TextLists& lists = FinanceTexts::lists();
        // A language added to interfaceLanguages is covered with no change here, and the code
        // handed to QVERIFY2 names the one that fails.
        for (const Language& language : interfaceLanguages()) {
            const QStringList& list = lists[language.code];
            // Each language has its own words, not a copy of another's list.
            if (language.code != QLatin1String("PT")) {
                QVERIFY2(list != lists[QStringLiteral("PT")], qPrintable(language.code));
            }
            // The order texts name the sorted column.
            for (const QString& text : {FinanceTexts(language.code)["sortedUp"],
                                        FinanceTexts(language.code)["sortedDown"]}) {
                // Without %1, arg() would have nowhere to put the column's name.
                QVERIFY2(text.contains("%1"), qPrintable(language.code));
            }
            // Called here as a static function with the code, while balanceLabels goes through an
            // object, so both ways in are covered. False is the previous balance, true the closing
            // one.
            QVERIFY(!FinanceTexts::balance(language.code, false).isEmpty());
            QVERIFY(!FinanceTexts::balance(language.code, true).isEmpty());
        }
        QCOMPARE(FinanceTexts("US")["copy"], QStringLiteral("View copy"));
        QCOMPARE(FinanceTexts("BR")["denied"],
                 QStringLiteral("Esta opção está disponível apenas para clientes de nível 7."));
        // No Japanese list is used: the code falls back to the Portuguese words.
        QCOMPARE(FinanceTexts("ja")["debt"], QStringLiteral("Documentos em dívida"));
    }

    void balanceLabels_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("closing");
        QTest::newRow("PT") << "PT"
                            << "Saldo anterior"
                            << "Saldo posterior";
        // The previous label is the same as in PT, so only the closing one shows that ca-ES did
        // not fall back.
        QTest::newRow("ca-ES") << "ca-ES"
                               << "Saldo anterior"
                               << "Saldo final";
        QTest::newRow("ga-IE") << "ga-IE"
                               << "Iarmhéid roimhe seo"
                               << "Iarmhéid deiridh";
        QTest::newRow("DA") << "DA"
                            << "Primosaldo"
                            << "Ultimosaldo";
        QTest::newRow("en-US") << "en-US"
                               << "Previous balance"
                               << "Closing balance";
        QTest::newRow("unknown reads PT") << "ja-JP"
                                          << "Saldo anterior"
                                          << "Saldo posterior";
    }
    void balanceLabels() {
        QFETCH(QString, language);
        QFETCH(QString, previous);
        QFETCH(QString, closing);
        QCOMPARE(FinanceTexts(language).balance(false), previous);
        QCOMPARE(FinanceTexts(language).balance(true), closing);
    }

    void recordCount_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // Only 1 takes the singular; zero counts as many, as in "0 movimentos". The debt flag
        // picks the noun: documents when true, movements when false.
        QTest::newRow("PT none") << "PT" << false << 0 << "0 movimentos";
        QTest::newRow("PT one") << "PT" << false << 1 << "1 movimento";
        QTest::newRow("BR one reads PT") << "BR" << true << 1 << "1 documento";
        QTest::newRow("PT many") << "pt-PT" << true << 12 << "12 documentos";
        QTest::newRow("FI three owed") << "FI" << true << 3 << "3 asiakirjaa";
        // The Finnish noun changes its form after a number other than one: "1 tapahtuma", but "0
        // tapahtumaa".
        QTest::newRow("FI zero movements") << "fi-FI" << false << 0 << "0 tapahtumaa";
        QTest::newRow("FI one") << "FI" << false << 1 << "1 tapahtuma";
        // The number follows the noun here, yet a single document reads "1 doiciméad", so a
        // caption cannot be built by always putting the count before a word.
        QTest::newRow("GA three movements") << "GA" << false << 3 << "Idirbhearta: 3";
        QTest::newRow("GA two owed") << "ga-IE" << true << 2 << "Doiciméid: 2";
        QTest::newRow("GA one") << "GA" << true << 1 << "1 doiciméad";
        QTest::newRow("US one reads GB") << "en-US" << false << 1 << "1 movement";
        QTest::newRow("DE many") << "DE" << true << 2 << "2 Dokumente";
        QTest::newRow("EU") << "EU" << false << 4 << "4 mugimendu";
        QTest::newRow("unknown") << "ja" << false << 2 << "2 movimentos";
    }
    void recordCount() {
        QFETCH(QString, language);
        QFETCH(bool, debt);
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(FinanceTexts(language).recordCount(debt, n), text);
    }

    void runningCaptionAndLocale() {
        QCOMPARE(FinanceTexts("PT").running(), QStringLiteral("Saldo acumulado"));
        QCOMPARE(FinanceTexts("fi-FI").running(), QStringLiteral("Kumulatiivinen saldo"));
        QCOMPARE(FinanceTexts("xx").running(), QStringLiteral("Saldo acumulado"));
        QCOMPARE(FinanceTexts("BR").locale(), QStringLiteral("pt-BR"));
        // ES-GA gives gl-ES, which swapping or recasing the parts of the code would not produce;
        // the locale has to come from a lookup.
        QCOMPARE(FinanceTexts("ES-GA").locale(), QStringLiteral("gl-ES"));
        QCOMPARE(FinanceTexts("PT").locale(), QStringLiteral("pt-PT"));
    }

    // A statement starts three months back, a debt list two years back. A day the target month
    // lacks becomes that month's last day: 31 May 2024 less three months is 29 February 2024, and
    // 29 February 2024 less two years is 28 February 2022.
    void proposedStartDate_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QDate>("start");
        QTest::newRow("statement 31 May") << QDate(2024, 5, 31) << false << QDate(2024, 2, 29);
        QTest::newRow("debt 31 May") << QDate(2024, 5, 31) << true << QDate(2022, 5, 31);
        QTest::newRow("statement 31 March") << QDate(2024, 3, 31) << false << QDate(2023, 12, 31);
        QTest::newRow("debt 29 February") << QDate(2024, 2, 29) << true << QDate(2022, 2, 28);
        QTest::newRow("statement 15 January") << QDate(2025, 1, 15) << false << QDate(2024, 10, 15);
    }
    void proposedStartDate() {
        QFETCH(QDate, today);
        QFETCH(bool, debt);
        QFETCH(QDate, start);
        QCOMPARE(financeStart(today, debt), start);
        // The page opens on the same start date, with today as its end and % for all addresses. It
        // holds dates as ISO text, the form that checkedRange reads.
        const FinancePageState state = FinancePageState::initial(today, debt);
        QCOMPARE(state.start, start.toString(Qt::ISODate));
        QCOMPARE(state.end, today.toString(Qt::ISODate));
        QCOMPARE(state.address, QStringLiteral("%"));
    }

    // Both ends belong to the range, so equal dates pass. A start must be a day that exists,
    // written in full as yyyy-MM-dd: 2023 has no 29 February, and 2024-3-05 lacks a digit.
    void rangeCheck_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal dates") << "2024-05-31"
                                     << "2024-05-31" << true;
        QTest::newRow("start a day after end") << "2024-06-01"
                                               << "2024-05-31" << false;
        QTest::newRow("no such day") << "2023-02-29"
                                     << "2024-05-31" << false;
        // financeDateCell drops a time part, but here it makes the date unreadable.
        QTest::newRow("time part") << "2024-03-05T00:00:00"
                                   << "2024-05-31" << false;
        QTest::newRow("empty") << ""
                               << "2024-05-31" << false;
        QTest::newRow("one digit month") << "2024-3-05"
                                         << "2024-05-31" << false;
    }
    void rangeCheck() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, accepted);
        FinancePageState state;
        state.start = start;
        state.end = end;
        // The call comes before the look at state.error because checkedRange reports through that
        // field: a refused range leaves an error, an accepted one leaves none.
        QCOMPARE(state.checkedRange().has_value(), accepted);
        QCOMPARE(state.error.has_value(), !accepted);
    }

    // What is sent is what the selector shows: a chosen code the new list
    // lacks falls back to all addresses, and the page is told.
    void aChosenAddressNoLongerOfferedFallsBackToAll() {
        const QList<Row> both{{{"Codigo_Morada", "001"}, {"Morada", "Sede"}},
                              {{"Codigo_Morada", "002"}, {"Morada", "Armazém"}}};
        FinancePageState state;
        state.takeAddresses(both);
        QCOMPARE(state.address, QStringLiteral("%"));
        QVERIFY(!state.addressDropped);
        state.chooseAddress("002");
        // Set by hand so that the next call has something to clear: a list that arrives ends the
        // failed state.
        state.addressesFailed = true;
        state.takeAddresses(both);  // still offered: kept
        QCOMPARE(state.address, QStringLiteral("002"));
        QVERIFY(!state.addressDropped);
        QVERIFY(!state.addressesFailed);
        // 002 is not in the shorter list, so the choice goes back to % and addressDropped is
        // raised for the page to report.
        state.takeAddresses({both.first()});
        QCOMPARE(state.address, QStringLiteral("%"));
        QVERIFY(state.addressDropped);
        QCOMPARE(state.addresses.size(), 1);
        state.chooseAddress("");  // an empty choice is all addresses; the note goes
        QCOMPARE(state.address, QStringLiteral("%"));
        QVERIFY(!state.addressDropped);
        state.chooseAddress("001");
        // An empty list counts as an answer too: 001 was on offer until now, so losing it is
        // reported in the same way.
        state.takeAddresses({});
        QCOMPARE(state.address, QStringLiteral("%"));
        QVERIFY(state.addressDropped);
    }

    void dateCellsDropTheTimePart() {
        QCOMPARE(financeDateCell("2024-03-05T00:00:00"), QStringLiteral("2024-03-05"));
        // The leading blank has to go before the text is cut at a blank; cut first, the cell would
        // come out empty.
        QCOMPARE(financeDateCell(" 2024-03-05 10:00"), QStringLiteral("2024-03-05"));
        QCOMPARE(financeDateCell("2024-03-05"), QStringLiteral("2024-03-05"));
        QCOMPARE(financeDateCell(""), QString());
    }
};

CARVELA_TEST_GUILESS_MAIN(TestFinanceTexts)
}  // namespace tst_finance_texts
#include "tst_finance_texts.moc"
