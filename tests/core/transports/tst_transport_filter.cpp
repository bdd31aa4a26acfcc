/*
 * Tests how a list of transport rows is narrowed by typed identifiers, search text, status and
 * day, how the status choices are built from the rows, and how the two date periods are computed.
 * Rows are built in memory and results are compared as row indices, so an expected list such as
 * {0, 2} depends on the order in which the test lists its rows. The same filters run on indexed
 * and unindexed row sets and must agree.
 */
#include "core/backoffice/transport_identifiers.h"
#include "core/transports/transport_filter.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_transport_filter {

using namespace carvela;

namespace {

// Every row gets Lisboa as its origin, so a search for that city passes them all. The description
// field is left out entirely when empty, while an empty guide is still set as a field.
Row transport(const QString& agenda, const QString& estado, const QString& day,
              const QString& guide = QString(), const QString& description = QString()) {
    Row row{{"Agenda", agenda}, {"Estado", estado}};
    if (!description.isEmpty()) {
        row.set("Estado_Descricao", description);
    }
    row.set("Guia_Transporte", guide);
    row.set("Cidade_Origem", "Lisboa");
    row.set("Data_Origem", day);
    return row;
}

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per newRow.
// The names and types in addColumn must match those in QFETCH.
class TestTransportFilter : public QObject {
    Q_OBJECT
private slots:
    void identifiers_data();
    void identifiers();
    void filterAppliesEveryCondition_data();
    void filterAppliesEveryCondition();
    void narrowingReusesThePreviousResult();
    void statusOptions();
    void periods_data();
    void periods();
};

void TestTransportFilter::identifiers_data() {
    QTest::addColumn<QString>("agenda");
    QTest::addColumn<QString>("guideOfRow");
    QTest::addColumn<QString>("guide");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("matches");
    // One leading hash goes and the blanks around the rest are trimmed: "#  77" becomes "77",
    // which is found inside "1770". The match is on any part of the number, not its start.
    QTest::newRow("hash and blanks") << "1770"
                                     << ""
                                     << ""
                                     << "#  77" << true;
    QTest::newRow("hash") << "4120"
                          << ""
                          << ""
                          << "#12" << true;
    QTest::newRow("hash blank") << "4120"
                                << ""
                                << ""
                                << " # 12 " << true;
    QTest::newRow("plain") << "4120"
                           << ""
                           << ""
                           << "12" << true;
    // Dropping one hash from "##12" leaves "#12", which 4120 does not contain.
    QTest::newRow("only one hash dropped") << "4120"
                                           << ""
                                           << ""
                                           << "##12" << false;
    QTest::newRow("order absent from row") << "4120"
                                           << ""
                                           << ""
                                           << "99" << false;
    QTest::newRow("guide any case") << "1"
                                    << "XAB-1"
                                    << " ab "
                                    << "" << true;
    QTest::newRow("guide missing") << "1"
                                   << "XCD-1"
                                   << "ab"
                                   << "" << false;
    // The order matches, since 77 is in 1770, but "zz" is not in the guide; one failed condition
    // is enough to reject the row.
    QTest::newRow("both must match") << "1770"
                                     << "XAB-1"
                                     << "zz"
                                     << "77" << false;
    QTest::newRow("nothing asked") << ""
                                   << ""
                                   << ""
                                   << "" << true;
}

void TestTransportFilter::identifiers() {
    QFETCH(QString, agenda);
    QFETCH(QString, guideOfRow);
    QFETCH(QString, guide);
    QFETCH(QString, order);
    QFETCH(bool, matches);
    const Row row{{"Agenda", agenda}, {"Guia_Transporte", guideOfRow}};
    QCOMPARE(matchesTransportIdentifiers(row, guide, order), matches);
    // With nothing asked, even a row that lacks both fields passes.
    QCOMPARE(matchesTransportIdentifiers(Row{}, "", ""), true);
}

void TestTransportFilter::filterAppliesEveryCondition_data() {
    QTest::addColumn<TransportFilter>("filter");
    QTest::addColumn<QList<int>>("shown");
    // The numbers in shown are positions in the read list of filterAppliesEveryCondition;
    // reordering that list means changing them here.
    QTest::newRow("nothing") << TransportFilter{} << QList<int>{0, 1, 2, 3};
    QTest::newRow("search in dates") << TransportFilter{.search = "2024-05"} << QList<int>{0, 1, 2};
    QTest::newRow("search in number") << TransportFilter{.search = "4120"} << QList<int>{1};
    QTest::newRow("search lower-cased row")
        << TransportFilter{.search = "lisboa"} << QList<int>{0, 1, 2, 3};
    // Passes only if the search text holds the status and the guide side by side with one blank
    // between, as in "f xab-1".
    QTest::newRow("search across fields") << TransportFilter{.search = "f xab"} << QList<int>{2};
    QTest::newRow("accents and case ignored") << TransportFilter{.search = "KOLN"} << QList<int>{3};
    QTest::newRow("status exact") << TransportFilter{.status = "F"} << QList<int>{0, 2};
    // Unlike the search, the status is compared with case, so "f" finds none of the "F" rows.
    QTest::newRow("status case") << TransportFilter{.status = "f"} << QList<int>{};
    QTest::newRow("day") << TransportFilter{.selectedDay = QDate(2024, 5, 14)} << QList<int>{0, 2};
    // "#1" is reduced to "1", found in 1770, 4120 and 1771 but not in 9; the status then drops
    // 4120, which is "P".
    QTest::newRow("order and status")
        << TransportFilter{.orderNumber = "#1", .status = "F"} << QList<int>{0, 2};
    QTest::newRow("guide") << TransportFilter{.guide = "ab"} << QList<int>{2};
}

void TestTransportFilter::filterAppliesEveryCondition() {
    QFETCH(TransportFilter, filter);
    QFETCH(QList<int>, shown);
    const QList<Row> read = {transport("1770", "F", "2024-05-14"),
                             transport("4120", "P", "2024-05-20"),
                             transport("1771", "F", "2024-05-14", "XAB-1"),
                             transport("9", "C", "2024-06-01", "", "Entregue em Köln")};
    const TransportRows rows(read);
    QCOMPARE(rows.filter(filter), shown);
    // A long read is shown before its search text is made: the same rows
    // pass, before and after, one by one and within an earlier result.
    const TransportRows unindexed = TransportRows::unindexed(read);
    QVERIFY(!unindexed.indexed());
    // withIndex gives a separate set and leaves its source unindexed, so the loop below really
    // covers both states.
    const TransportRows later = unindexed.withIndex();
    QVERIFY(later.indexed());
    const QList<int> all{0, 1, 2, 3};
    for (const TransportRows* each : {&unindexed, &later}) {
        QCOMPARE(each->filter(filter), shown);
        // Starting from a list of all rows must give the same result as starting from none.
        QCOMPARE(each->filter(filter, &all), shown);
        for (int i = 0; i < read.size(); ++i) {
            QCOMPARE(each->passes(i, filter), shown.contains(i));
        }
        QCOMPARE(each->rows(), rows.rows());
    }
}

void TestTransportFilter::narrowingReusesThePreviousResult() {
    const TransportFilter typed{.search = "li"};
    const TransportFilter more{.search = "lis"};
    // The earlier filter comes first. True promises that whatever passes the second also passed
    // the first: a text with "lis" in it also has "li".
    QVERIFY(filterNarrows(typed, more));
    QVERIFY(!filterNarrows(more, typed));
    QVERIFY(filterNarrows(TransportFilter{.orderNumber = "#1"},
                          TransportFilter{.orderNumber = "# 12"}));
    // Rows with "P" are absent from the "F" result, so that result cannot be reused.
    QVERIFY(!filterNarrows(TransportFilter{.status = "F"}, TransportFilter{.status = "P"}));
    // Adding a day can only remove rows, yet false is expected: only a true answer makes a
    // promise.
    QVERIFY(!filterNarrows(TransportFilter{}, TransportFilter{.selectedDay = QDate(2024, 1, 1)}));

    const TransportRows rows(
        {transport("1", "F", "2024-05-14"), transport("2", "F", "2024-05-15")});
    const QList<int> wide = rows.filter(TransportFilter{.search = "2024-05-1"});
    // The result holds indices into rows, not positions within wide, which is {0, 1} here.
    QCOMPARE(rows.filter(TransportFilter{.search = "2024-05-15"}, &wide), QList<int>{1});
}

void TestTransportFilter::statusOptions() {
    const StatusTexts pt("PT");
    const QList<Row> rows = {
        transport("1", "P", "", "", "pendente"), transport("2", "", "", "", "em curso"),
        transport("3", "C", "", "", "anulado"),
        transport("4", "P", "", "", "Em viagem"),  // the last row of a code captions it
    };
    using Options = QList<StatusOption>;
    // The qualified name is needed because the slot of the same name hides the free function. The
    // row without a status adds no option, "P" keeps the place of its first row, and "anulado"
    // gains a capital.
    QCOMPARE(carvela::statusOptions(rows, "", pt, "Todas"),
             (Options{{"", "Todas"}, {"P", "Em viagem"}, {"C", "Anulado"}}));
    // The history's initial "F" is offered even without such rows ...
    QCOMPARE(carvela::statusOptions(rows, "F", pt, "Todas"),
             (Options{{"", "Todas"}, {"P", "Em viagem"}, {"C", "Anulado"}, {"F", "Finalizado"}}));
    // ... and keeps its place and the completed caption when rows have it.
    const QList<Row> finished = {transport("5", "F", "", "", "Fechado"), rows.at(0)};
    // For "F" the row's own "Fechado" is not used as the caption.
    QCOMPARE(carvela::statusOptions(finished, "F", StatusTexts("GB"), "All"),
             (Options{{"", "All"}, {"F", "Completed"}, {"P", "Pending"}}));
    // The choice for all statuses, with its empty code, is there even without rows.
    QCOMPARE(carvela::statusOptions({}, "", pt, "Todas"), (Options{{"", "Todas"}}));
}

void TestTransportFilter::periods_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("historyStart");
    QTest::addColumn<QDate>("monthEnd");
    QTest::newRow("plain") << QDate(2024, 5, 14) << QDate(2024, 2, 14) << QDate(2024, 5, 31);
    // Three months before 31 May is 31 February; the days past the 29th carry over, giving 2
    // March. QDate::addMonths would stop at 29 February instead.
    QTest::newRow("carry, leap year")
        << QDate(2024, 5, 31) << QDate(2024, 3, 2) << QDate(2024, 5, 31);
    // February 2023 has 28 days, so three days carry and the start is 3 March.
    QTest::newRow("carry") << QDate(2023, 5, 31) << QDate(2023, 3, 3) << QDate(2023, 5, 31);
    QTest::newRow("year before") << QDate(2024, 2, 10) << QDate(2023, 11, 10) << QDate(2024, 2, 29);
    // March less three is month zero, which has to become December of the year before.
    QTest::newRow("december") << QDate(2024, 3, 1) << QDate(2023, 12, 1) << QDate(2024, 3, 31);
}

void TestTransportFilter::periods() {
    QFETCH(QDate, today);
    QFETCH(QDate, historyStart);
    QFETCH(QDate, monthEnd);
    // The history period ends on the day after today, not on today.
    QCOMPARE(historyPeriod(today), (Period{historyStart, today.addDays(1)}));
    QCOMPARE(monthPeriod(today), (Period{QDate(today.year(), today.month(), 1), monthEnd}));
}

CARVELA_TEST_GUILESS_MAIN(TestTransportFilter)
}  // namespace tst_transport_filter
#include "tst_transport_filter.moc"
