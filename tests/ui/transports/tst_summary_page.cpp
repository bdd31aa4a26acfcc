/*
 * Checks the summary page from its parts up to the whole: the functions that turn a summary row
 * into tiles and chart rows into slices, the chart widget, then the page that reads both. Page
 * tests pass in a seam that answers at once or one that hands out a Held task, so a read can be
 * kept running, failed or resolved in a chosen order. Expected amounts mostly come from
 * AppFormats, which leaves the formatting rules to it and checks the value passed in.
 */
#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "held.h"
#include "support/test_main.h"
#include "ui/transports/cargo_chart.h"
#include "ui/transports/summary_page.h"
#include "ui/transports/summary_tiles.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <numbers>

namespace tst_summary_page {

using namespace carvela;
using carvela::test::Held;

namespace {

Row chartRow(const QString& chart, const QString& cargo, const QString& value) {
    return Row{{"Grafico", chart}, {"Carga", cargo}, {"Valor", value}};
}

ClientSummary demoSummary() {
    return {Row{{"Transportes", "12"},
                {"Proximos", "3"},
                {"Rascunhos", "1"},
                {"Pendentes", "2"},
                {"Aceites", "4"},
                {"Realizados", "8"},
                {"Divida", "1234,5"},
                {"PorFacturar", "1,2,3"},
                {"Actualizado", "2024-05-14T10:30:00"}},
            {chartRow("Todos", "Paletes", "3"), chartRow("Todos", "Granel", "1"),
             chartRow("Dias30", "Paletes", "0"), chartRow("Peso30", "Paletes", "18000")}};
}

// The level decides how many tiles are shown: the tests get seven with "3" and nine with "7".
// Tests that need another language or name derive it with with().
Session session(const QString& level) {
    return Session(
        {{"Sessao", "s"}, {"Lingua", "PT"}, {"Level", level}, {"Name", "Transitários Lda"}});
}

}  // namespace

// Each function ending in _data fills the table for the test of the same name, which Qt Test then
// runs once for each row. Renaming one without the other breaks the pair.
class TestSummaryPage : public QObject {
    Q_OBJECT
private slots:
    void tilesByLevel();
    void moneyTiles_data();
    void moneyTiles();
    void sliceValues_data();
    void sliceValues();
    void chartOfThreeAndOne();
    void weightChartAndEmptyCharts();
    void pageShowsTheSummary();
    void tilesTwoOrThreeToALine();
    void readStates();
    void onlyTheLastReadIsShown();
    void sessionValuesAreShownAsPlainText();
};

// A counter missing from the row reads "0" rather than leaving its tile out, so the number of
// tiles depends on the level alone. The list of sections fixes both the order of the tiles and
// where each one leads.
void TestSummaryPage::tilesByLevel() {
    const Row summary{{"Transportes", "12"}};
    const auto basic = summaryTiles(summary, session("3"));
    QCOMPARE(basic.size(), 7);
    QCOMPARE(basic.at(0).value, "12");
    QCOMPARE(basic.at(0).caption, "Transportes nos últimos 30 dias");
    QCOMPARE(basic.at(1).value, "0");  // a missing counter
    QList<Section> sections;
    for (const auto& tile : summaryTiles(summary, session("7"))) {
        sections << tile.section;
    }
    using enum Section;
    QCOMPARE(sections, (QList<Section>{Confirmed, Agenda, Drafts, Confirmed, Confirmed, Confirmed,
                                       Confirmed, Debt, Confirmed}));
    QCOMPARE(updatedText(Row{{"Actualizado", "2024-05-14T10:30:00"}}, "PT"),
             "Atualizado: 2024-05-14 10:30:00");
    QCOMPARE(updatedText(Row{}, "PT"), "");
}

// The amount is given in cents without its sign, and the sign apart. "-0,005" rounds away from
// zero to one cent and stays negative; "-0,004" rounds to nothing and must lose its sign, or the
// tile would show a negative zero.
void TestSummaryPage::moneyTiles_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("cents");
    QTest::addColumn<bool>("negative");
    QTest::newRow("plain") << "1234,5" << 123450LL << false;
    QTest::newRow("half a cent up") << "-0,005" << 1LL << true;
    QTest::newRow("no signed zero") << "-0,004" << 0LL << false;
    QTest::newRow("missing") << "" << 0LL << false;
}

void TestSummaryPage::moneyTiles() {
    QFETCH(QString, text);
    QFETCH(qlonglong, cents);
    QFETCH(bool, negative);
    const std::optional<QString> field = text.isEmpty() ? std::nullopt : std::optional(text);
    // mpz_class has no constructor from long long, hence the conversion to long; the amounts in
    // the table fit easily.
    QCOMPARE(moneyTileText(field, "PT"), AppFormats("PT").euros(mpz_class(long(cents)), negative));
    QCOMPARE(moneyTileText(QStringLiteral("1,2,3"), "PT"), "—");
}

// Chart values use a decimal point, unlike the money fields with their comma, so "1,5" counts as
// unreadable and gives 0. Negative, infinite and not-a-number values also become 0, since a single
// one would spoil the total and every share worked out from it.
void TestSummaryPage::sliceValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << " 2.5 " << 2.5;
    QTest::newRow("comma") << "1,5" << 0.0;
    QTest::newRow("negative") << "-3" << 0.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
}

void TestSummaryPage::sliceValues() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(sliceValue(text), value);
    QCOMPARE(sliceValue(std::nullopt), 0.0);
}

// Values 3, unreadable and 1 become 3, 0 and 1 with a total of 4, so the shares are 75 and 25
// percent. The legend leaves the zero out, but the sectors keep all three, which ties each colour
// to the row's position.
void TestSummaryPage::chartOfThreeAndOne() {
    const auto data =
        cargoChartData({chartRow("Todos", "Paletes", "3"), chartRow("Todos", "Vazio", "x"),
                        chartRow("Todos", "Granel", "1")},
                       false, "PT");
    const AppFormats formats("PT");
    QCOMPARE(data.totalText, "4");
    QCOMPARE(data.legend.size(), 2);
    QCOMPARE(data.legend.at(0).caption, "Paletes");
    QCOMPARE(data.legend.at(0).amount, "3 · " + formats.percent(75.0));
    QCOMPARE(data.legend.at(1).amount, "1 · " + formats.percent(25.0));
    QVERIFY(formats.percent(75.0).contains("75,0"));
    // The zero row keeps its index, so the third row is amber, not green.
    QCOMPARE(data.legend.at(1).colour, QColor(0xD9, 0x77, 0x06));

    const PiePainter painter(data.values, data.totalText);
    const auto sectors = painter.sectors();
    QCOMPARE(sectors.size(), 3);
    // Angles are in radians and start at a quarter turn before zero, the top of the circle. Three
    // quarters of the full turn is 1.5 pi; the empty slice takes no angle, and the last takes the
    // remaining 0.5 pi.
    QCOMPARE(sectors.at(0).start, -std::numbers::pi / 2);
    QCOMPARE(sectors.at(0).sweep, 1.5 * std::numbers::pi);
    QCOMPARE(sectors.at(0).colour, QColor(0x12, 0x3F, 0x66));
    QCOMPARE(sectors.at(1).sweep, 0.0);
    QCOMPARE(sectors.at(2).sweep, 0.5 * std::numbers::pi);
    // Only different values call for a repaint; the painter compared here lacks the total text and
    // still counts as equal. With all values zero there are no sectors, which avoids dividing by a
    // zero total. Colours repeat, so a seventh slice looks like the first.
    QVERIFY(!painter.shouldRepaint(PiePainter(data.values)));
    QVERIFY(painter.shouldRepaint(PiePainter({3, 2})));
    QVERIFY(PiePainter({0, 0}).sectors().isEmpty());
    QCOMPARE(PiePainter::colour(6), PiePainter::colour(0));
}

void TestSummaryPage::weightChartAndEmptyCharts() {
    // The weight chart is in tonnes and says so.
    const auto weight = cargoChartData({chartRow("Peso30", "Paletes", "18000")}, true, "DE");
    QCOMPARE(weight.totalText, "18.000,000\u00A0t");
    QCOMPARE(weight.legend.at(0).amount, "18.000,000\u00A0t · " + AppFormats("DE").percent(100));
    // Four digits are grouped like five: 7 920 beside 34 460, not 7920.
    const auto small = cargoChartData(
        {chartRow("Peso30", "A", "34460"), chartRow("Peso30", "B", "7920")}, true, "PT");
    // The amount also carries the share after the dot, so only the part before it is compared.
    QCOMPARE(small.legend.at(1).amount.section(QStringLiteral(" · "), 0, 0),
             "7\u00A0920,000\u00A0t");

    // The chart has rows, but 0, a negative and a decimal comma all count as zero. It must judge
    // emptiness by the total and not by the number of rows, and then show the text without
    // creating a ring.
    CargoChart empty("PT", "Tipos", "Sem dados", false,
                     {chartRow("Dias30", "A", "0"), chartRow("Dias30", "B", "-1"),
                      chartRow("Dias30", "C", "1,5")});
    QCOMPARE(empty.findChild<QLabel*>("chart-empty")->text(), "Sem dados");
    QVERIFY(!empty.findChild<PieRing*>());

    CargoChart chart("PT", "Tipos", "Sem dados", false, {chartRow("Todos", "A", "2")});
    QVERIFY(chart.findChild<PieRing*>());
    // 499 pixels stack the ring and legend, 500 put them side by side. The chart has to be shown
    // for its layout to follow the size.
    chart.resize(499, 400);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QVERIFY(!chart.sideBySide());
    chart.resize(500, 400);
    QTRY_VERIFY(chart.sideBySide());
}

// The seam's coroutine never suspends, so the page is done when its constructor returns and the
// checks need no waiting. Clicks on two tiles then show that each passes its own section to the
// context, in the order clicked.
void TestSummaryPage::pageShowsTheSummary() {
    QList<Section> opened;
    PageContext context{session("7"), [] {}, [&opened](Section section) { opened << section; }};
    SummarySeams seams{[](Session) -> QCoro::Task<ClientSummary> { co_return demoSummary(); }};
    SummaryPage page(context, seams);
    QCOMPARE(page.readState(), ReadState::Done);
    QCOMPARE(page.findChild<QLabel*>("summary-name")->text(), "Transitários Lda");
    QCOMPARE(page.findChild<QLabel*>("summary-heading")->text(), "Resumo dos últimos 30 dias");
    QCOMPARE(page.findChild<QLabel*>("summary-updated")->text(), "Atualizado: 2024-05-14 10:30:00");
    const auto tiles = page.findChild<QWidget*>("summary-tiles")->findChildren<QPushButton*>();
    QCOMPARE(tiles.size(), 9);
    auto* unpaid = page.findChild<QPushButton*>("tile-NaoFacturados");
    QCOMPARE(unpaid->findChild<QLabel*>("tile-value")->text(), "0");
    auto* debt = page.findChild<QPushButton*>("tile-Divida");
    QCOMPARE(debt->findChild<QLabel*>("tile-value")->text(),
             AppFormats("PT").euros(mpz_class(123450)));
    // An amount the money reader rejects shows a dash and nothing else changes.
    QCOMPARE(
        page.findChild<QPushButton*>("tile-PorFacturar")->findChild<QLabel*>("tile-value")->text(),
        "—");
    debt->click();
    page.findChild<QPushButton*>("tile-Proximos")->click();
    QCOMPARE(opened, (QList<Section>{Section::Debt, Section::Agenda}));
    QCOMPARE(page.findChild<CargoChart*>("chart-Todos")->data().totalText, "4");
    QVERIFY(page.findChild<CargoChart*>("chart-Dias30")->findChild<QLabel*>("chart-empty"));
    QCOMPARE(page.findChild<CargoChart*>("chart-Peso30")->data().totalText,
             AppFormats("PT").measure(3, 18000, MeasureUnit::Tonne));

    PageContext basic{session("3"), [] {}, [](Section) {}};
    SummaryPage basicPage(basic, seams);
    QCOMPARE(basicPage.findChild<QWidget*>("summary-tiles")->findChildren<QPushButton*>().size(),
             7);
}

void TestSummaryPage::tilesTwoOrThreeToALine() {
    SummarySeams seams{[](Session) -> QCoro::Task<ClientSummary> { co_return demoSummary(); }};
    SummaryPage page(PageContext{session("3"), [] {}, [](Section) {}}, seams);
    page.resize(699, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(page.tileColumnsShown(), 2);
    // The width left after 48 is shared out, less 12 for two tiles and twice that for three.
    // Integer division drops the remainder: 639 / 2 gives 319 and 628 / 3 gives 209.
    QCOMPARE(tileWidth(699), (699 - 48 - 12) / 2);
    // A phone's width: one a line, so that an amount is never cut.
    page.resize(kOneTileALine - 1, 900);
    QTRY_COMPARE(page.tileColumnsShown(), 1);
    page.resize(700, 900);
    QTRY_COMPARE(page.tileColumnsShown(), 3);
    QCOMPARE(tileWidth(700), (700 - 48 - 24) / 3);
    auto* first = page.findChild<QPushButton*>("tile-Transportes");
    auto* third = page.findChild<QPushButton*>("tile-Rascunhos");
    // The same height on the page proves that the third tile really moved up to the first line,
    // beyond what the reported column count says.
    QTRY_COMPARE(third->y(), first->y());
}

void TestSummaryPage::readStates() {
    Held<ClientSummary> held;
    int reads = 0;
    // Held is captured by reference, so each read takes the task of whichever Held is current. It
    // has to be replaced before a retry, because the old one is already settled and would answer
    // at once with its failure.
    SummarySeams seams{[&](Session) {
        ++reads;
        return held.task();
    }};
    SummaryPage page(PageContext{session("3"), [] {}, [](Section) {}}, seams);
    QCOMPARE(page.readState(), ReadState::Running);
    held.fail("Invalid summary");
    QTRY_COMPARE(page.readState(), ReadState::Failed);
    QCOMPARE(page.findChild<QLabel*>("read-error")->text(),
             "Não foi possível consultar o resumo. Tente novamente.");
    // The home page can read again from its failure, as every other page.
    held = Held<ClientSummary>();
    QTest::mouseClick(page.findChild<QPushButton*>("retry"), Qt::LeftButton);
    QCOMPARE(reads, 2);
    held.fail("Invalid summary");
    QTRY_COMPARE(page.readState(), ReadState::Failed);
    held = Held<ClientSummary>();
    // A change of language starts a read even from the failed state, and the error gives way to
    // the running state until the answer comes.
    page.setSession(session("3").with("Lingua", "GB"));
    QCOMPARE(reads, 3);
    QCOMPARE(page.readState(), ReadState::Running);
    held.resolve(demoSummary());
    QTRY_COMPARE(page.readState(), ReadState::Done);
    QCOMPARE(page.findChild<QLabel*>("title")->text(), ClientTexts("GB")["home"]);
}

// Keeps one Held for each read so they can be answered out of order: the constructor makes the
// first, reload() the second. The newer answer arrives first with 22, and the older one with 11
// must then be ignored. The wait lets the late answer through the event loop before the tile is
// checked.
void TestSummaryPage::onlyTheLastReadIsShown() {
    QList<Held<ClientSummary>> reads;
    SummarySeams seams{[&](Session) {
        reads.append(Held<ClientSummary>());
        return reads.last().task();
    }};
    SummaryPage page(PageContext{session("3"), [] {}, [](Section) {}}, seams);
    page.reload();
    QCOMPARE(reads.size(), 2);
    ClientSummary newer = demoSummary();
    newer.summary.set("Transportes", "22");
    ClientSummary older = demoSummary();
    older.summary.set("Transportes", "11");
    reads[1].resolve(newer);
    QTRY_COMPARE(page.readState(), ReadState::Done);
    reads[0].resolve(older);
    QTest::qWait(20);
    auto* tile = page.findChild<QPushButton*>("tile-Transportes");
    QCOMPARE(tile->findChild<QLabel*>("tile-value")->text(), "22");
}

// The name comes from the session and may contain anything. A QLabel left on automatic format
// would take this text for rich text and try to load the image. text() returns the same string in
// either case, so the check of the format is the one that tells them apart.
void TestSummaryPage::sessionValuesAreShownAsPlainText() {
    const QString hostile = QStringLiteral("<img src=\"/dev/zero\">Lda");
    Held<ClientSummary> held;
    SummarySeams seams{[&](Session) { return held.task(); }};
    SummaryPage page(PageContext{session("3").with("Name", hostile), [] {}, [](Section) {}}, seams);
    held.resolve(demoSummary());
    QTRY_COMPARE(page.readState(), ReadState::Done);
    auto* name = page.findChild<QLabel*>("summary-name");
    QCOMPARE(name->text(), hostile);
    QCOMPARE(name->textFormat(), Qt::PlainText);
}

CARVELA_TEST_MAIN(TestSummaryPage)
}  // namespace tst_summary_page
#include "tst_summary_page.moc"
