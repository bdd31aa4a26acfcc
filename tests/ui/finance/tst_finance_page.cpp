/*
 * Drives the finance page through fake services and checks what a user would see in its table,
 * labels, buttons and exported files. A World supplies the answers as FinanceSeams callbacks and
 * records what the page asked for, so a test can change a flag or the rows, trigger an action and
 * then compare both sides. Answers either come ready, fail, or wait in a Held object until the
 * test resolves them, which is how late and overlapping results are produced. The World must
 * outlive the page, because the callbacks keep its address. Other tests go straight to the table
 * model, the sort model and the cell delegate without a page.
 */
#include "core/finance/finance_texts.h"
#include "core/i18n/languages.h"
#include "core/i18n/network_texts.h"
#include "core/platform/failure.h"
#include "support/async.h"
#include "support/test_main.h"
#include "ui/finance/finance_cell_delegate.h"
#include "ui/finance/finance_page.h"
#include "ui/finance/finance_table_model.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/shell/section_pages.h"
#include "ui/transports/held.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_finance_page {

using namespace carvela;
using carvela::test::Held;

namespace {

// Builds one answer line with the field names the page reads. Debit and credit are texts with a
// decimal comma, while Subtotal uses a decimal point and four places, so both notations pass
// through the page. The description carries markup on purpose, to show that it is never rendered.
Row row(const QString& document, const QString& debit, const QString& credit,
        const QString& system = "0", const QString& cancelled = "0") {
    return Row{{"Empresa", "ATL01"},       {"Data_Movimento", "2024-03-05T00:00:00"},
               {"Descricao", "<b>FT</b>"}, {"Documento", document},
               {"Valor_Debito", debit},    {"Valor_Credito", credit},
               {"Sistema", system},        {"Anulado", cancelled},
               {"Subtotal", "0.0000"}};
}

// Wraps a value in a task that finishes without waiting. The value is taken by copy into the
// coroutine, so changing the World's rows afterwards does not alter an answer already given.
template <typename T>
QCoro::Task<T> ready(T value) {
    co_return value;
}

// Gives a task that fails when it is awaited. The co_return after the throw is never reached, but
// it makes this function a coroutine; without it the exception would leave the call itself instead
// of travelling through the task.
template <typename T>
QCoro::Task<T> failing(QString message) {
    throw ServiceFailure(message);
    co_return T{};
}

// Works as failing() does, but throws ProxyFailure, which the page must tell apart from
// ServiceFailure when it chooses the text to show.
template <typename T>
QCoro::Task<T> refusedByTheProxy() {
    throw ProxyFailure(ProxyFailure::Problem::Refused, QStringLiteral("refused"), 0);
    co_return T{};
}

// The world as the page sees it.
struct World {
    // The default answer covers the cases the page distinguishes: a balance line marked "1", an
    // ordinary document, a cancelled document and a balance line marked "true" with no amounts.
    // Documents 12 and 13 count as movements, but only 12 can be printed. Many expected numbers
    // below rest on these four rows.
    QList<Row> rows{row("-1", "10", "", "1"), row("12", "100,5", ""), row("13", "", "30", "0", "1"),
                    row("0", "", "", "true")};
    // With the entry for all addresses in front, these two give a selector of three entries, so
    // index 2 is code "002".
    QList<Row> addresses{{{"Codigo_Morada", "001"}, {"Morada", "Sede"}},
                         {{"Codigo_Morada", "002"}, {"Morada", "Armazém"}}};
    bool failingRead = false;
    bool failingAddresses = false;
    bool proxyRefuses = false;  // every read and copy fails at the proxy
    // A read answer to be resolved later. It serves one read and is then cleared, so a test that
    // wants two pending reads must emplace it again and keep its own copy of the first.
    std::optional<Held<QList<Row>>> held;
    // Unlike held, this stays set after use, so further copies would wait on it too until the test
    // resets it.
    std::optional<Held<QUrl>> heldPrint;
    // The arguments of one read, kept with the session's language so that a test can tell a read
    // made before a language change from one made after it.
    struct Read {
        QString address;
        bool debt;
        QString start;
        QString end;
        QString language;
    };
    QList<Read> reads;
    int addressReads = 0;
    QStringList printed;
    QList<QUrl> opened;
    // What the fake browser launcher reports back; false stands for a launch that did not work.
    bool launcherAnswer = true;
    // Answers for the date picker, used from the front. A nullopt, or an empty list, is a picker
    // that was cancelled.
    QList<std::optional<QDate>> dialogAnswers;
    QStringList dialogLocales;
    // A fixed today keeps the default ranges stable. The last day of May is a useful choice, since
    // three months earlier there is no 31 February.
    QDate today{2024, 5, 31};

    // Builds callbacks that capture this World by address, so flags changed after the page was
    // built still affect its next call. The World must therefore neither move nor be destroyed
    // while a page can still call it.
    FinanceSeams seams() {
        FinanceSeams seams;
        seams.read = [this](Session session, QString address, bool debt, QString start,
                            QString end) -> QCoro::Task<QList<Row>> {
            reads.append({address, debt, start, end, session.valueOr("Lingua", "")});
            // A held answer takes precedence over the failure flags. The task is taken before held
            // is cleared; the test's copy of the Held object can still resolve it afterwards.
            if (held) {
                auto task = held->task();
                held.reset();
                return task;
            }
            if (proxyRefuses) {
                return refusedByTheProxy<QList<Row>>();
            }
            return failingRead ? failing<QList<Row>>("boom") : ready(rows);
        };
        seams.addresses = [this](Session) -> QCoro::Task<QList<Row>> {
            ++addressReads;
            return failingAddresses ? failing<QList<Row>>("boom") : ready(addresses);
        };
        seams.print = [this](Session, Row r) -> QCoro::Task<QUrl> {
            // The request is noted before its outcome is chosen, so refused and pending copies
            // also appear in printed.
            printed.append(r.value("Documento"));
            if (proxyRefuses) {
                return refusedByTheProxy<QUrl>();
            }
            if (heldPrint) {
                return heldPrint->task();
            }
            return ready(QUrl("https://print.example/p?d=" + r.value("Documento")));
        };
        seams.open = [this](QUrl url) -> QCoro::Task<bool> {
            opened.append(url);
            return ready(launcherAnswer);
        };
        seams.pickDate = [this](QWidget*, QDate, QString locale) {
            dialogLocales.append(locale);
            return ready(dialogAnswers.isEmpty() ? std::optional<QDate>()
                                                 : dialogAnswers.takeFirst());
        };
        seams.today = [this] { return today; };
        return seams;
    }
};

// Level "7" opens the page and "3" is refused. The language may be given in the short form, such
// as "PT", or as a full code, such as "de-DE".
Session session(const QString& level = "7", const QString& lingua = "PT") {
    return Session({{"Sessao", "k"}, {"Level", level}, {"Lingua", lingua}});
}

PageContext context(const Session& s) {
    return {s, [] {}, [](Section) {}};
}

// The face of the result stack now in front. Looking for a label inside it, rather than in the
// whole page, proves that the label is on the face being shown.
QWidget* face(const FinancePage& page) {
    return page.findChild<QStackedWidget*>("finance-result")->currentWidget();
}

// The rows' documents in the order the table shows them.
QStringList shownDocuments(const QTableView& table) {
    // Goes through the view's own model, so the result follows the sorting. The source model from
    // page.model() would give the answer's order instead.
    QStringList documents;
    for (int r = 0; r < table.model()->rowCount(); ++r) {
        documents << table.model()->index(r, 0).data(FinanceTableModel::DocumentRole).toString();
    }
    return documents;
}

// Clicks a heading as a user would, which also exercises the page's handling of the third click.
// The event goes to the viewport, where a header receives its mouse input, and 20 pixels into the
// section keeps clear of the resize handle at its edge. The page must be shown and laid out first.
void clickHeading(QTableView& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2));
}

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// _data. No state is kept in the class. A plain QCOMPARE straight after an action asserts that the
// effect is immediate, while the QTRY_ forms let the event loop run until the condition holds or
// time runs out. Do not swap one for the other without checking which is meant.
class TestFinancePage : public QObject {
    Q_OBJECT
private slots:
    void levelThreeSeesOnlyTheExplanation() {
        World world;
        FinancePage page(context(session("3")), FinanceView::Statement, world.seams());
        QCOMPARE(page.findChild<QLabel*>("finance-denied")->text(),
                 QStringLiteral("Esta opção está disponível apenas para clientes de nível 7."));
        QVERIFY(!page.findChild<QTableView*>("finance-table"));
        QVERIFY(!page.findChild<TitleBar*>()->refreshButton()->isEnabled());
        // An explicit reload must be refused as well, not just the first load. The short wait lets
        // queued work run, so that a read started late would still be counted below.
        page.reload();
        QTest::qWait(20);
        QCOMPARE(world.reads.size(), 0);
        QCOMPARE(world.addressReads, 0);
    }

    void shellSectionsFourAndFiveAreTheTwoVariants() {
        // Level 3: the pages send nothing, whatever service they were built with.
        for (const auto& [section, key] :
             {std::pair{Section::Statement, "statement"}, std::pair{Section::Debt, "debt"}}) {
            std::unique_ptr<SectionPage> page(
                createSectionPage(section, context(session("3")), true));
            auto* finance = qobject_cast<FinancePage*>(page.get());
            // The cast gives null when the shell builds some other kind of page, so this must hold
            // before the pointer is used.
            QVERIFY(finance);
            QCOMPARE(finance->identityKey(), QString::fromLatin1(key));
            QCOMPARE(finance->objectName(), sectionKey(section));
        }
    }

    void statementOpensWithItsRangeAndShowsTheRows() {
        World world;
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        QCOMPARE(page.identityKey(), QStringLiteral("statement"));
        // The constructor itself starts the read; the event loop has not run yet at this point.
        QCOMPARE(world.reads.size(), 1);
        // "%" is what is sent while all addresses are chosen.
        QCOMPARE(world.reads[0].address, QStringLiteral("%"));
        QCOMPARE(world.reads[0].debt, false);
        // Three months before 31 May 2024 would be 31 February, so the start falls back to the
        // last day of that month, the 29th in a leap year.
        QCOMPARE(world.reads[0].start, QStringLiteral("2024-02-29"));
        QCOMPARE(world.reads[0].end, QStringLiteral("2024-05-31"));
        QTRY_VERIFY(!page.state().loading);
        QCOMPARE(world.addressReads, 1);
        // Four rows but two movements: documents "-1" and "0" are left out, and the cancelled 13
        // is still counted.
        QCOMPARE(page.findChild<QLabel*>("finance-caption")->text(),
                 QStringLiteral("EUR · 2 movimentos"));

        const FinanceTableModel* model = page.model();
        // The tester checks the model's consistency for as long as it lives and reports breaches
        // as test failures. It takes a non-const pointer, hence the cast, though the page hands
        // out its model as const.
        QAbstractItemModelTester tester(const_cast<FinanceTableModel*>(model),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("100,50"));
        QCOMPARE(model->index(1, 3).data().toString(), QString());  // blank credit
        // Bold sets balance lines apart. An ordinary row returns no font at all, so the view's own
        // font applies to it.
        QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!model->index(1, 1).data(Qt::FontRole).isValid());
        QCOMPARE(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Saldo"));

        // Answers are shown as plain text: markup in a description stays text.
        auto* table = page.findChild<QTableView*>("finance-table");
        QCOMPARE(table->model()->index(1, 1).data().toString(), QStringLiteral("<b>FT</b>"));
        // Qt shows a tooltip as rich text when it looks like markup, so the description has to be
        // escaped there, whereas the cell shows it unchanged.
        const QString tip = table->model()->index(1, 1).data(Qt::ToolTipRole).toString();
        QVERIFY(tip.contains("&lt;b&gt;FT&lt;/b&gt;"));
        QVERIFY(!tip.contains("<b>"));

        // One print button per printable row; none for balance or cancelled lines.
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The buttons are named after the document, so "finance-copy--1" below is the prefix
        // followed by document "-1". Waiting for 12 first makes the two absence checks meaningful,
        // because by then the buttons have been made.
        QTRY_VERIFY(page.findChild<QToolButton*>("finance-copy-12"));
        QVERIFY(!page.findChild<QToolButton*>("finance-copy-13"));
        QVERIFY(!page.findChild<QToolButton*>("finance-copy--1"));
        // The print buttons sit in a second table beside the first. Row and heading heights must
        // agree between the two, or a button would stand next to the wrong line.
        auto* print = page.findChild<QTableView*>("finance-print-column");
        QCOMPARE(print->width(), FinancePage::kPrintColumnWidth);
        QCOMPARE(print->rowHeight(0), FinancePage::kRowHeight);
        QCOMPARE(table->horizontalHeader()->height(), FinancePage::kHeadingHeight);
        QCOMPARE(print->horizontalHeader()->height(), FinancePage::kHeadingHeight);
        // The description takes the width the other columns leave.
        QVERIFY(table->columnWidth(1) > 250);
    }

    // A narrow window: the date, the description and the balance without
    // sideways scrolling; the other columns when asked for.
    void theCompactLayoutKeepsTheKeyColumnsInView_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("many");  // rows more, the widest last
        // Headings differ in length from language to language, so the layout is tried in each
        // interface language and for both views. The columns kept also differ: the statement keeps
        // the description, the debt view the document.
        for (const Language& language : interfaceLanguages()) {
            QTest::addRow("%s, statement", qPrintable(language.code))
                << language.code << false << QStringList{"date", "description", "balance"} << 0;
            QTest::addRow("%s, documents owed", qPrintable(language.code))
                << language.code << true << QStringList{"date", "document", "running"} << 0;
        }
        // So many rows that their widths are measured a slice at a time.
        QTest::addRow("pt-PT, statement, 5000 rows")
            << "pt-PT" << false << QStringList{"date", "description", "balance"} << 5000;
        QTest::addRow("de-DE, documents owed, 5000 rows")
            << "de-DE" << true << QStringList{"date", "document", "running"} << 5000;
    }
    void theCompactLayoutKeepsTheKeyColumnsInView() {
        QFETCH(QString, code);
        QFETCH(bool, debt);
        QFETCH(QStringList, kept);
        QFETCH(int, many);
        World world;
        // A balance line with a long description and amounts as wide as real ones.
        Row large = row("-1", "36838,42", "", "1");
        large.set("Descricao", "Anfangssaldo");
        large.set("Subtotal", "-136838.4200");
        // The wide line comes first and the page's usual rows follow, so the amount columns have
        // to fit a long negative balance even in the cases without extra rows.
        world.rows.prepend(large);
        for (int i = 0; i < many; ++i) {
            world.rows.append(row(QString::number(1000 + i), "12,5", ""));
        }
        // The widest amounts stand in the last of 5006 rows. A width taken from the first rows
        // alone would cut them, and the width check below would fail on this row.
        if (many > 0) {
            Row widest = row("99999999", "4444444,44", "");
            widest.set("Subtotal", "-8888888.8800");
            world.rows.append(widest);
        }
        FinancePage page(context(session("7", code)),
                         debt ? FinanceView::Debt : FinanceView::Statement, world.seams());
        page.resize(360, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(!page.state().loading);
        auto* table = page.findChild<QTableView*>("finance-table");
        auto* all = page.findChild<QPushButton*>("finance-all-columns");
        QVERIFY(all->isVisible());
        const auto shown = [&] {
            QStringList keys;
            // The columns before printColumn() are the data columns; the print column is left out
            // of the count.
            for (int c = 0; c < page.model()->printColumn(); ++c) {
                if (!table->isColumnHidden(c)) {
                    keys << page.model()->column(c).key;
                }
            }
            return keys;
        };
        // Waits because the set of columns can change while the layout and the measuring of widths
        // settle.
        QTRY_COMPARE(shown(), kept);
        // A scroll range of zero means that the kept columns fit in the width together.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        // No heading and no date or amount cut (the description wraps).
        for (int c = 0; c < page.model()->printColumn(); ++c) {
            if (table->isColumnHidden(c)) {
                continue;
            }
            QVERIFY(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c));
            if (page.model()->column(c).key == QLatin1String("description") ||
                page.model()->column(c).key == QLatin1String("document")) {
                continue;
            }
            // Checks all rows of the date and amount columns, since one amount too wide for its
            // column would be shown cut. Descriptions and documents are exempt, because they may
            // take more than one line.
            for (int r = 0; r < table->model()->rowCount(); ++r) {
                const QModelIndex cell = table->model()->index(r, c);
                QVERIFY2(
                    table->columnWidth(c) >= FinanceCellDelegate::oneLineWidth(cell, table->font()),
                    qPrintable(cell.data().toString()));
            }
        }

        // On demand, every column, scrolled sideways.
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(shown().size(), page.model()->printColumn());
        // At 360 pixels the full set of columns cannot fit, so showing it must give a range to
        // scroll.
        QTRY_VERIFY(table->horizontalScrollBar()->maximum() > 0);
        // The same button works both ways: a second click returns to the compact set.
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(shown(), kept);

        // A wide window shows every column, and no such button.
        page.resize(1100, 700);
        QTRY_VERIFY(!all->isVisible());
        QCOMPARE(shown().size(), page.model()->printColumn());
    }

    void captionsCountRealDocuments_data() {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("caption");
        // These rows are not marked as balance lines, so it is the document value that keeps them
        // out of the count: "0", negative and empty are not real documents.
        QTest::newRow("no real document")
            << "PT" << false << QStringList{"0", "-1", ""} << "EUR · 0 movimentos";
        QTest::newRow("one movement")
            << "PT" << false << QStringList{"-1", "5"} << "EUR · 1 movimento";
        QTest::newRow("three owed in Finnish")
            << "FI" << true << QStringList{"1", "2", "3"} << "EUR · 3 asiakirjaa";
        // The Irish caption puts the number after the noun, so neither word order nor plural forms
        // can be assumed when a caption is built.
        QTest::newRow("three movements in Irish")
            << "GA" << false << QStringList{"1", "2", "3"} << "EUR · Idirbhearta: 3";
    }
    void captionsCountRealDocuments() {
        QFETCH(QString, lingua);
        QFETCH(bool, debt);
        QFETCH(QStringList, documents);
        QFETCH(QString, caption);
        World world;
        world.rows.clear();
        for (const QString& document : documents) {
            world.rows << row(document, "1", "");
        }
        FinancePage page(context(session("7", lingua)),
                         debt ? FinanceView::Debt : FinanceView::Statement, world.seams());
        QTRY_VERIFY(!page.state().loading);
        QCOMPARE(page.findChild<QLabel*>("finance-caption")->text(), caption);
    }

    void datesAreCheckedBeforeAnythingIsSent() {
        World world;
        FinancePage page(context(session("7", "de-DE")), FinanceView::Debt, world.seams());
        QTRY_VERIFY(!page.state().loading);
        // The debt view starts two years back, where the statement starts three months back.
        QCOMPARE(world.reads.last().start, QStringLiteral("2022-05-31"));
        // The picker speaks the page's locale; choosing does not load.
        world.dialogAnswers = {QDate(2024, 6, 1)};
        test::await(page.pick(true));
        QCOMPARE(world.dialogLocales, QStringList{"de-DE"});
        QCOMPARE(page.findChild<QLineEdit*>("finance-start")->text(), QStringLiteral("2024-06-01"));
        QCOMPARE(world.reads.size(), 1);
        page.findChild<QPushButton*>("finance-search")->click();
        QCOMPARE(world.reads.size(), 1);  // a start after the end sends nothing
        QCOMPARE(page.state().error, std::optional<QString>("dates"));
        QCOMPARE(face(page)->findChild<QLabel*>("finance-error")->text(),
                 QStringLiteral("Geben Sie einen gültigen Zeitraum an."));
        // Equal dates are a valid range; a cancelled picker changes nothing.
        world.dialogAnswers = {QDate(2024, 5, 31), std::nullopt};
        test::await(page.pick(true));
        test::await(page.pick(false));
        QCOMPARE(page.state().end, QStringLiteral("2024-05-31"));
        // Retry checks the dates again as they now stand and then reads, bringing the count from
        // one to two.
        page.findChild<QPushButton*>("finance-retry")->click();
        QCOMPARE(world.reads.size(), 2);
        QCOMPARE(world.reads.last().start, QStringLiteral("2024-05-31"));
        QTRY_VERIFY(!page.state().error);
    }

    void addressChoiceIsSentAndFailuresKeepTheSelector() {
        World world;
        world.failingAddresses = true;
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        QTRY_VERIFY(page.state().addressesFailed);
        auto* selector = page.findChild<QComboBox*>("finance-address");
        // Without an address list the selector still offers all addresses, so the statement can be
        // searched even though the addresses failed.
        QCOMPARE(selector->count(), 1);
        QCOMPARE(selector->itemText(0), QStringLiteral("Todas"));
        auto* retry = page.findChild<QPushButton*>("finance-address-retry");
        // The page is never shown in this test, so isVisible() would be false whatever its state.
        // isVisibleTo() tells whether the button would be visible if the page were.
        QVERIFY(retry->isVisibleTo(&page));
        QCOMPARE(retry->text(), QStringLiteral("Morada · Tentar novamente"));
        world.failingAddresses = false;
        retry->click();
        QTRY_COMPARE(selector->count(), 3);
        QVERIFY(!retry->isVisibleTo(&page));
        selector->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it to stand in for one.
        emit selector->activated(2);
        QCOMPARE(world.reads.size(), 1);  // choosing does not load
        page.findChild<QPushButton*>("finance-search")->click();
        QCOMPARE(world.reads.last().address, QStringLiteral("002"));
    }

    // What is sent is what the selector shows. A chosen address that a new
    // list no longer offers falls back to all addresses, and the page says
    // so; what was made of the rows still names the address they were read for.
    void aChosenAddressNoLongerOfferedFallsBackToAllAndSaysSo() {
        World world;
        QTemporaryDir parent;
        FinanceSeams seams = world.seams();
        seams.exports.chooseFolder = [&parent](QWidget*, const QString&, const QString&) {
            return parent.path();
        };
        // Gives a ready copy for the pack, so that the export can run to its end without help from
        // the test.
        seams.fetchCopy = [](QUrl) { return ready(QByteArray("%PDF-1.4 copy")); };
        FinancePage page(context(session()), FinanceView::Statement, seams);
        auto* selector = page.findChild<QComboBox*>("finance-address");
        QTRY_COMPARE(selector->count(), 3);
        selector->setCurrentIndex(2);
        emit selector->activated(2);
        page.findChild<QPushButton*>("finance-search")->click();
        QCOMPARE(world.reads.last().address, QStringLiteral("002"));
        QTRY_VERIFY(!page.state().loading);

        world.addresses.removeLast();  // "002" is no longer offered
        // A new language reads both the addresses and the rows again. The page then has to
        // reconcile the chosen "002" with a list that holds just "001".
        page.setSession(session("7", "en-GB"));
        QTRY_COMPARE(selector->count(), 2);
        QCOMPARE(selector->currentText(), QStringLiteral("All"));
        QCOMPARE(page.state().address, QStringLiteral("%"));
        auto* note = page.findChild<QLabel*>("finance-address-note");
        QVERIFY(note && note->isVisibleTo(&page));
        QCOMPARE(note->text(), QStringLiteral("The chosen address is no longer listed, so all "
                                              "addresses are now chosen. Press Search to update "
                                              "the list."));

        // The rows shown were read for the warehouse; the pack says so.
        QTRY_VERIFY(!page.state().loading);
        page.findChild<QToolButton*>("finance-pack")->click();
        const QString folder = parent.filePath("month-end_2024-02-29_2024-05-31");
        // The index is waited for rather than the folder, because the folder exists before the
        // pack's contents are complete.
        QTRY_VERIFY(QFile::exists(folder + "/index.txt"));
        QFile index(folder + "/index.txt");
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(index.readAll());
        // The selector already says "All", so the address in the pack must come from what was kept
        // with the rows and not from the selector. The name has to be remembered too, since the
        // new list cannot supply it.
        QVERIFY2(text.contains(QStringLiteral("Address: Armazém\n")), qPrintable(text));

        page.findChild<QPushButton*>("finance-search")->click();
        QCOMPARE(world.reads.last().address, QStringLiteral("%"));
        QVERIFY(!note->isVisibleTo(&page));  // the search it asked for
    }

    // A heading sorts ascending, then descending, then back to the answer's
    // order; a new search also brings the answer's order back. While sorted,
    // the running balance's heading says that it follows the answer's order.
    void sortingCanAlwaysBeUndone() {
        World world;
        world.rows = {row("1", "30", ""), row("2", "10", ""), row("3", "20", "")};
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(!page.state().loading);
        auto* table = page.findChild<QTableView*>("finance-table");
        QHeaderView* header = table->horizontalHeader();
        const QStringList answer{"1", "2", "3"};
        QCOMPARE(shownDocuments(*table), answer);
        QVERIFY(!header->isSortIndicatorShown());
        QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Saldo"));

        clickHeading(*table, 2);  // debit
        // The debits are 30, 10 and 20 for documents 1, 2 and 3, so ascending order gives 2, 3, 1
        // and the next click 1, 3, 2.
        QCOMPARE(shownDocuments(*table), (QStringList{"2", "3", "1"}));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Saldo\npela ordem original"));
        // The longer explanation is in the tooltip, because the heading has room for one short
        // extra line. Both must go when the sort is undone.
        QVERIFY(table->model()
                    ->headerData(4, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .startsWith("Com as linhas ordenadas, o saldo continua"));
        // The heading's second line fits its column (bold, 4 px padding each side).
        QFont bold = header->font();
        bold.setBold(true);
        // The column has to grow once the heading gains its second line, which may take a turn of
        // the event loop.
        QTRY_VERIFY(QFontMetrics(bold).horizontalAdvance("pela ordem original") + 8 <=
                    table->columnWidth(4));
        clickHeading(*table, 2);
        QCOMPARE(shownDocuments(*table), (QStringList{"1", "3", "2"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        clickHeading(*table, 2);  // the third click: the answer's order
        QCOMPARE(shownDocuments(*table), answer);
        QVERIFY(!header->isSortIndicatorShown());
        QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Saldo"));

        clickHeading(*table, 2);
        clickHeading(*table, 1);  // another heading starts ascending
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        // The descriptions are all equal, so a stable sort by that column would also leave these
        // rows as answered. The hidden indicator and the plain heading below are what show that
        // the sort was dropped.
        world.rows = {row("3", "20", ""), row("1", "30", ""), row("2", "10", "")};
        page.findChild<QPushButton*>("finance-search")->click();
        QTRY_VERIFY(!page.state().loading);
        QCOMPARE(shownDocuments(*table), (QStringList{"3", "1", "2"}));  // as answered
        QVERIFY(!header->isSortIndicatorShown());
        QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Saldo"));
    }

    // An amount heading orders by amount, not by the text: negatives first,
    // "9" before "10"; amounts that do not read go after every amount.
    void amountsSortByValue() {
        World world;
        world.rows = {row("1", "5x", ""),   row("2", "10", ""),    row("3", "9", ""),
                      row("4", "-5", ""),   row("5", "100,5", ""), row("6", "-20", ""),
                      row("7", "0,75", ""), row("8", "1x", "")};
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(!page.state().loading);
        auto* table = page.findChild<QTableView*>("finance-table");
        clickHeading(*table, 2);  // debit, ascending
        // By value: -20, -5, 0.75, 9, 10, 100.5, and then the unreadable "1x" and "5x" in order of
        // their text. Compared as text, "10" would come before "9".
        QCOMPARE(shownDocuments(*table), (QStringList{"6", "4", "7", "3", "2", "5", "8", "1"}));
        clickHeading(*table, 2);  // descending
        // Descending is the exact reverse here, as no two amounts are equal; the unreadable ones
        // therefore come first.
        QCOMPARE(shownDocuments(*table), (QStringList{"1", "8", "5", "2", "3", "7", "4", "6"}));
    }

    // Texts sort in the language's collation and dates by day; rows read
    // again while sorted are ordered by their own values, never by those of
    // the rows before, and the next language's collation holds.
    void textsAndDatesSortAsTheRowsRead() {
        const auto described = [](const QString& document, const QString& text,
                                  const QString& day) {
            Row line = row(document, "1", "");
            line.set("Descricao", text);
            line.set("Data_Movimento", day);
            return line;
        };
        // The five dates come in three written forms but cover three days: documents 1, 3 and 5
        // all fall on 5 March. The descriptions mix case, accents and an empty text.
        const QList<Row> first{
            described("1", "fatura", "2024-03-05T10:00:00"), described("2", "Éclair", "2024-03-04"),
            described("3", "ecran", "2024-03-05 09:00"), described("4", "", "2024-03-01T00:00:00"),
            described("5", "Fatura", "2024-03-05")};
        const QList<Row> second{
            described("6", "zeta", "2024-01-02"), described("7", "alfa", "2024-01-09"),
            described("8", "Ärger", "2024-01-01"), described("9", "beta", "2024-01-03"),
            described("10", "Zeta", "2024-01-04")};
        // Works out the wanted order independently of the sort model, with a stable sort so that
        // ties stay as answered. Dates are cut to ten characters, so a time of day does not count:
        // 10:00 in document 1 does not put it after 09:00 in document 3.
        const auto expected = [](QList<Row> rows, const QString& field) {
            std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
                if (field == "Data_Movimento") {
                    return a.value(field).left(10) < b.value(field).left(10);
                }
                return QString::localeAwareCompare(a.value(field), b.value(field)) < 0;
            });
            QStringList documents;
            for (const Row& line : rows) {
                documents << line.value("Documento");
            }
            return documents;
        };
        const auto shown = [](const FinanceSortModel& sorted) {
            QStringList documents;
            for (int r = 0; r < sorted.rowCount(); ++r) {
                documents << sorted.index(r, 0).data(FinanceTableModel::DocumentRole).toString();
            }
            return documents;
        };
        // Puts the default locale back when the test ends, including when a failed comparison
        // returns early; otherwise the later tests would run in Swedish. It must be created before
        // the first setDefault(), since that is when it notes the locale to restore.
        struct KeepLocale {
            QLocale was;
            ~KeepLocale() { QLocale::setDefault(was); }
        } keep;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        FinanceTableModel model(false);
        FinanceSortModel sorted;
        sorted.setSourceModel(&model);
        QAbstractItemModelTester tester(&sorted);
        model.setRows(first);
        sorted.sort(1);
        QCOMPARE(shown(sorted), expected(first, "Descricao"));
        // No new sort() call follows, so the model must reorder by itself when its rows are
        // replaced. Sort keys kept from the first rows would give a wrong order here.
        model.setRows(second);
        QCOMPARE(shown(sorted), expected(second, "Descricao"));
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));  // Ä after z
        sorted.unsort();
        sorted.sort(1);
        // Swedish puts Ä after z, so "Ärger", document 8, comes last. A collation that treats Ä as
        // a kind of A would place it between "alfa" and "beta".
        QCOMPARE(shown(sorted), (QStringList{"7", "9", "6", "10", "8"}));
        model.setRows(first);
        sorted.unsort();  // equal keys keep the order they had: the answer's
        sorted.sort(0);
        QCOMPARE(shown(sorted), expected(first, "Data_Movimento"));
        sorted.sort(0, Qt::DescendingOrder);
        // Turning the ascending list round would put document 5 first. Ties must keep the answer's
        // order in both directions, which gives 1, 3, 5, 2, 4.
        QCOMPARE(shown(sorted).first(), QStringLiteral("1"));  // equal days keep their order
        QCOMPARE(shown(sorted).last(), QStringLiteral("4"));
    }

    // A long list is put in order off the window's thread and shown in one
    // step, in the same order as a short one; clicks meanwhile count from
    // the order asked for, and new rows overtake an order being worked out.
    void aLongListSortsInOneStepAsAShortOne() {
        World world;
        world.rows.clear();
        // Enough rows to pass the limit up to which sorting is done in place. The count is tied to
        // the constant, so the test still takes the background path if the limit is changed.
        const int count = FinanceSortModel::kSortInPlaceRows + 500;
        for (int i = 0; i < count; ++i) {
            // Few distinct amounts: many ties, which keep the answer's order.
            world.rows.append(row(QString::number(i), QString::number((i * 7) % 13), ""));
        }
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The rows read, not only no read running: the first read may not have begun.
        QTRY_VERIFY(!page.state().loading && page.state().rows.size() == count);
        auto* table = page.findChild<QTableView*>("finance-table");
        auto* sorted = qobject_cast<FinanceSortModel*>(table->model());
        QVERIFY(sorted);
        // Descending swaps the two sides of the comparison instead of reversing the result, so
        // rows with equal amounts still follow the answer's order.
        const auto expected = [&](bool descending) {
            QList<Row> rows = world.rows;
            std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
                const int x = a.value("Valor_Debito").toInt();
                const int y = b.value("Valor_Debito").toInt();
                return descending ? y < x : x < y;
            });
            QStringList documents;
            for (const Row& line : rows) {
                documents << line.value("Documento");
            }
            return documents;
        };
        QStringList answer;
        for (const Row& line : world.rows) {
            answer << line.value("Documento");
        }

        clickHeading(*table, 2);
        // The click must return with the work still pending. This is checked before the event loop
        // runs again, which could deliver the finished order.
        QVERIFY(sorted->sorting());
        QCOMPARE(shownDocuments(*table), answer);  // shown as they were until ready
        QTRY_VERIFY(!sorted->sorting());
        QCOMPARE(shownDocuments(*table), expected(false));
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

        clickHeading(*table, 2);
        clickHeading(*table, 2);  // before the descending order is ready: back to the answer's
        QVERIFY(!sorted->sorting());
        QCOMPARE(shownDocuments(*table), answer);
        QVERIFY(!table->horizontalHeader()->isSortIndicatorShown());

        // The second click arrives while the ascending order is still pending, so it must ask for
        // descending order and the ascending result must never be shown as the final one.
        clickHeading(*table, 2);
        clickHeading(*table, 2);
        QTRY_VERIFY(!sorted->sorting());
        QCOMPARE(shownDocuments(*table), expected(true));

        sorted->unsort();
        clickHeading(*table, 2);
        page.findChild<QPushButton*>("finance-search")->click();  // new rows while it is worked out
        QTRY_VERIFY(!page.state().loading);
        QVERIFY(!sorted->sorting());
        // Leaves time for the overtaken order to arrive. If it were applied to the new rows,
        // sorted() would become true or the documents would change place.
        QTest::qWait(50);
        QVERIFY(!sorted->sorted());
        QCOMPARE(shownDocuments(*table), answer);
    }

    // Beyond the list: what the loaded period adds up to, above its rows.
    void theStatementShowsItsPeriodTotals() {
        World world;
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        QTRY_VERIFY(!page.state().loading);
        auto* totals = page.findChild<QLabel*>("finance-totals");
        QVERIFY(totals && totals->isVisibleTo(&page));
        // The balance line gives the 10,00 carried in, and 10 + 100,50 - 30 = 80,50. The credit of
        // the cancelled document 13 is included.
        QCOMPARE(totals->text(), QStringLiteral("Saldo anterior: 10,00 · Total a débito: 100,50 · "
                                                "Total a crédito: 30,00 · Saldo posterior: 80,50"));
        // Holding the next read separates two steps: the language changes at once on the totals
        // already shown, and the numbers change when the new rows arrive.
        world.held.emplace();
        Held<QList<Row>> english = *world.held;
        page.setSession(session("7", "en-GB"));
        QCOMPARE(totals->text().left(24), QStringLiteral("Previous balance: 10.00 "));
        // Without a balance line the period starts from zero. The debit 1,004 is shown as 1.00,
        // and the closing balance of 0.504 as 0.50.
        english.resolve({row("5", "1,004", "0,5")});
        QTRY_COMPARE(totals->text(), QStringLiteral("Previous balance: 0.00 · Total debits: 1.00 · "
                                                    "Total credits: 0.50 · Closing balance: 0.50"));

        FinancePage debt(context(session()), FinanceView::Debt, world.seams());
        QTRY_VERIFY(!debt.state().loading);
        QVERIFY(!debt.findChild<QLabel*>("finance-totals"));
    }

    void failedListShowsTheErrorAndRetry() {
        World world;
        world.failingRead = true;
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        // The state holds a short key, "error" here and "dates" for an invalid range; the label
        // turns it into text in the page's language.
        QTRY_COMPARE(page.state().error, std::optional<QString>("error"));
        QVERIFY(page.state().rows.isEmpty());
        QCOMPARE(page.findChild<QLabel*>("finance-error")->text(),
                 QStringLiteral("Não foi possível consultar os dados."));
        world.failingRead = false;
        page.findChild<QPushButton*>("finance-retry")->click();
        QTRY_COMPARE(page.model()->rowCount(), 4);
    }

    // A read or a copy the proxy failed says what the proxy did, in the
    // page's language, where the page's own failure text would be.
    void theProxysFailureInPlaceOfThePagesOwn() {
        World world;
        FinancePage page(context(session("7", "de-DE")), FinanceView::Statement, world.seams());
        QTRY_COMPARE(page.model()->rowCount(), 4);
        world.proxyRefuses = true;
        // Calls printRow() directly with document 12, so the page need not be shown for its print
        // buttons to exist. A failed copy is reported in the passing message, a failed read in the
        // error label.
        page.printRow(page.model()->rowAt(1));
        QTRY_COMPARE(page.findChild<TransientMessage*>()->text(),
                     NetworkTexts("de-DE")["proxyRefused"]);
        page.findChild<QPushButton*>("finance-search")->click();
        QTRY_COMPARE(page.state().error, std::optional<QString>("error"));
        QCOMPARE(page.findChild<QLabel*>("finance-error")->text(),
                 NetworkTexts("de-DE")["proxyRefused"]);
        // Any other failure keeps the page's own text.
        world.proxyRefuses = false;
        world.failingRead = true;
        // Retry has to replace the proxy's text, not just add a second failure: the reason must be
        // worked out afresh for each read.
        page.findChild<QPushButton*>("finance-retry")->click();
        QTRY_VERIFY(!page.state().loading);
        QCOMPARE(page.findChild<QLabel*>("finance-error")->text(), FinanceTexts("de-DE")["error"]);
    }

    void onlyTheLastRequestStartedFillsTheTable() {
        World world;
        world.held.emplace();
        Held<QList<Row>> first = *world.held;
        FinancePage page(context(session()), FinanceView::Statement, world.seams());
        // While a read is pending the controls are disabled, but a change of session must still be
        // able to start another read.
        QVERIFY(page.state().loading);
        QVERIFY(!page.findChild<QPushButton*>("finance-search")->isEnabled());
        QVERIFY(!page.findChild<QComboBox*>("finance-address")->isEnabled());
        // The first read has already used up held, so a new one is needed for the read that the
        // language change starts. The copy in first still reaches the earlier task.
        world.held.emplace();
        Held<QList<Row>> second = *world.held;
        page.setSession(session("7", "en-GB"));  // a new language reads again
        QCOMPARE(world.reads.size(), 2);
        QCOMPARE(world.reads.last().language, QStringLiteral("en-GB"));
        QTRY_COMPARE(world.addressReads, 2);
        second.resolve({row("1", "5", "")});
        QTRY_VERIFY(!page.state().loading);
        // The late answer has four rows and the current one has a single row, so the row count
        // shows at once if the older answer was let in.
        first.resolve(world.rows);  // late: changes nothing
        QTest::qWait(20);
        QCOMPARE(page.model()->rowCount(), 1);
        QVERIFY(!page.state().loading);
        QCOMPARE(page.findChild<QLabel*>("finance-caption")->text(),
                 QStringLiteral("EUR · 1 movement"));
    }

    void oneCopyAtATimeAndFailuresAreShown() {
        World world;
        world.rows = {row("12", "1", ""), row("14", "2", "")};
        FinancePage page(context(session()), FinanceView::Debt, world.seams());
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(page.findChild<QToolButton*>("finance-copy-12"));
        world.heldPrint.emplace();
        // The copy is taken before the click so that the test can resolve the task the page is
        // about to wait on.
        Held<QUrl> pending = *world.heldPrint;
        page.findChild<QToolButton*>("finance-copy-12")->click();
        QTRY_COMPARE(page.state().printing, std::optional<QString>("12"));
        QTRY_VERIFY(!page.findChild<QToolButton*>("finance-copy-14")->isEnabled());
        // The button for 14 is disabled, so the method is called directly to show that it guards
        // itself as well. If it did not, this await would hang on the held copy.
        test::await(page.printRow(page.model()->rowAt(1)));  // ignored while one runs
        QCOMPARE(world.printed, QStringList{"12"});
        // The copy itself succeeds and its address is opened; it is the launcher's answer that
        // turns the result into a failure. The flag must be set before the copy is resolved, since
        // opening follows from that.
        world.launcherAnswer = false;
        pending.resolve(QUrl("https://print.example/p?d=12"));
        QTRY_VERIFY(!page.state().printing);
        QCOMPARE(world.opened, QList<QUrl>{QUrl("https://print.example/p?d=12")});
        QCOMPARE(page.findChild<TransientMessage*>()->text(),
                 QStringLiteral("Não foi possível consultar os dados."));
        QTRY_VERIFY(page.findChild<QToolButton*>("finance-copy-14")->isEnabled());
        QCOMPARE(page.model()->rowCount(), 2);  // the table stays
    }

    void lateResultsOfAClosedPageChangeNothing() {
        World world;
        world.held.emplace();
        Held<QList<Row>> list = *world.held;
        world.heldPrint.emplace();
        Held<QUrl> copy = *world.heldPrint;
        // Made on the heap so that it can be deleted while both the read and the copy are waiting.
        // The World stays alive to receive whatever is still called.
        auto* page = new FinancePage(context(session()), FinanceView::Statement, world.seams());
        page->printRow(row("12", "1", ""));
        delete page;
        list.resolve(world.rows);
        copy.resolve(QUrl("https://print.example/p?d=12"));
        QTest::qWait(20);
        // The copy was requested before the page went, so it is recorded once. What must not
        // happen afterwards is the step that follows it, the opening of the browser.
        QCOMPARE(world.printed, QStringList{"12"});
        QVERIFY(world.opened.isEmpty());  // no browser opens for a page that is gone
    }

    void cellsHoldAtMostTwoLines() {
        const QFont font;
        const QString longText = QString("Fatura FT 20240117 transporte Lisboa Vigo ").repeated(8);
        // The text is far wider than two lines of 200 pixels, so the second line must end with an
        // ellipsis, U+2026, to show that more follows.
        const QStringList shown = FinanceCellDelegate::lines(longText, font, 200);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].endsWith(QChar(0x2026)));
        QCOMPARE(FinanceCellDelegate::lines("Saldo", font, 200), QStringList{"Saldo"});
        // An empty text gives no lines at all, not one empty line.
        QVERIFY(FinanceCellDelegate::lines("", font, 200).isEmpty());
        // One word wider than a narrow cell ends in an ellipsis rather than being cut.
        const QStringList word = FinanceCellDelegate::lines("Anfangssaldo", font, 40);
        QCOMPARE(word.size(), 1);
        QVERIFY(word[0].endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(font).horizontalAdvance(word[0]) <= 40);
    }

    void badAmountsShowAsReceivedAndSortingKeepsTheRunningTotal() {
        World world;
        // Two totals that are not numbers, and one with 40 digits, far more than a double can hold
        // exactly. Subtotal runs 3, 4, 4.004 in the answer's order, as the debts 3, 1 and 0,004
        // add up.
        world.rows = {Row{{"Empresa", "A"},
                          {"Documento", "1"},
                          {"Valor_Total", "abc"},
                          {"Valor_Divida", "3"},
                          {"Subtotal", "3.0000"}},
                      Row{{"Empresa", "A"},
                          {"Documento", "2"},
                          {"Valor_Total", "1,2,3"},
                          {"Valor_Divida", "1"},
                          {"Subtotal", "4.0000"}},
                      Row{{"Empresa", "A"},
                          {"Documento", "3"},
                          {"Valor_Total", "1234567890123456789012345678901234567890"},
                          {"Valor_Divida", "0,004"},
                          {"Subtotal", "4.0040"}}};
        FinancePage page(context(session("7", "en-GB")), FinanceView::Debt, world.seams());
        QTRY_COMPARE(page.model()->rowCount(), 3);
        const FinanceTableModel* model = page.model();
        // A text that cannot be read as an amount is shown unchanged rather than blank or as zero,
        // so the user sees what was received.
        QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("abc"));
        QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("1,2,3"));
        // All the digits survive the formatting, which a route through floating point would not
        // allow.
        QCOMPARE(model->index(2, 3).data().toString(),
                 QStringLiteral("1,234,567,890,123,456,789,012,345,678,901,234,567,890.00"));
        QCOMPARE(model->index(2, 4).data().toString(), QString());  // rounds to zero
        QCOMPARE(model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Running balance"));
        auto* table = page.findChild<QTableView*>("finance-table");
        table->sortByColumn(4, Qt::AscendingOrder);
        // Document 3 comes first because 0.004 is less than 1 and 3. Its cell is blank, so the
        // sort must use the value and not the text shown.
        QCOMPARE(table->model()->index(0, 4).data(FinanceTableModel::DocumentRole).toString(),
                 QStringLiteral("3"));
        // Although now in the first row, document 3 keeps the balance it was received with, 4.0040
        // shown as 4.00. Adding up again in the sorted order would give 0.00.
        QCOMPARE(table->model()->index(0, 5).data().toString(), QStringLiteral("4.00"));
    }
    // The month-end pack: only from the statement, one at a time, and a page
    // that goes away while copies are fetched changes nothing.
    void monthEndPackFromTheStatementOnly() {
        World world;
        QTemporaryDir parent;
        // Empty until the test sets it, which the callback below turns into an empty path, the
        // same as a folder dialog that was cancelled.
        std::optional<QString> folder;
        // The callbacks refer to this and to the variables around it, and the pack goes on using
        // them after the page is gone, so they must live until the end of the test.
        Held<QByteArray> copy;
        int fetches = 0;
        FinanceSeams seams = world.seams();
        seams.exports.chooseFolder = [&folder](QWidget*, const QString&, const QString&) {
            return folder.value_or(QString());
        };
        seams.fetchCopy = [&](QUrl) {
            ++fetches;
            return copy.task();
        };
        FinancePage debt(context(session()), FinanceView::Debt, seams);
        QVERIFY(!debt.findChild<QToolButton*>("finance-pack"));

        auto page =
            std::make_unique<FinancePage>(context(session()), FinanceView::Statement, seams);
        auto* action = page->findChild<QToolButton*>("finance-pack");
        QVERIFY(action && action->isEnabled());
        QCOMPARE(action->toolTip(), "Pacote de fim de mês");

        // No folder chosen: nothing written, the action stays.
        action->click();
        QTRY_VERIFY(action->isEnabled());
        QVERIFY(QDir(parent.path()).isEmpty());

        folder = parent.path();
        action->click();
        QTRY_COMPARE(fetches, 1);  // the one printable document (12)
        QVERIFY(!action->isEnabled());
        const QStringList made = QDir(parent.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(made, QStringList{"month-end_2024-02-29_2024-05-31"});
        const QDir pack(parent.filePath(made.first()));
        // The statement is written before the copies are fetched, so it is already there while the
        // single copy is pending.
        QVERIFY(pack.exists("statement_2024-02-29_2024-05-31.pdf"));
        QVERIFY(page->findChild<QProgressDialog*>("finance-pack-progress"));

        // Destroying the page also destroys its progress dialog. The export must not touch either
        // one when it resumes, yet it still has to finish writing its files.
        page.reset();  // gone while the copy is on its way
        copy.resolve("%PDF-1.4 late");
        QTRY_VERIFY(pack.exists("index.txt"));
        QVERIFY(pack.exists("document_12.pdf"));  // what arrived is kept, and listed
        QFile index(pack.filePath("index.txt"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(index.readAll());
        QVERIFY(text.contains("\t12\t<b>FT</b>\tSegunda via: document_12.pdf\n"));
        // A document without a copy is listed with the reason, so the index accounts for the
        // cancelled 13 as well as for the file of 12.
        QVERIFY(text.contains("\t13\t<b>FT</b>\tSem segunda via (documento anulado)\n"));
    }
};

// The test class is declared in this source file and not in a header, so its moc output has to be
// included after the class, as the last line does.
CARVELA_TEST_MAIN(TestFinancePage)
}  // namespace tst_finance_page
#include "tst_finance_page.moc"
