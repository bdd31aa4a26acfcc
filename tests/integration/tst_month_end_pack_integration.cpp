/*
 * Clicks the month-end pack button on a statement page and checks what lands in a temporary
 * folder: the statement PDF, the document copies and index.txt. Both tests plug in a folder
 * chooser, get their page from statementPage, set a fault on the server's print path and then
 * click. The page's own table model supplies the expected balances, totals and document numbers,
 * so the rows must be loaded before the pack starts. The first test lets the pack finish with one
 * failed copy; the second cancels it and reads the index for what was not fetched.
 */
#include "backoffice_fixture.h"

#include "core/backoffice/transport_service.h"
#include "core/finance/current_account_rows.h"
#include "core/finance/finance_page_state.h"
#include "core/finance/period_totals.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/finance/finance_page.h"
#include "ui/finance/finance_table_model.h"
#include "ui/kit/transient_message.h"

#include <poppler-qt6.h>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_month_end_pack_integration {

using namespace carvela;
using namespace carvela::test;

namespace {

// The index counts from zero and must be below numPages(). An empty rectangle makes poppler return
// the text of the whole page.
QString pdfText(const Poppler::Document& document, int page) {
    return document.page(page)->text(QRectF());
}

// Digits, signs and separators only: the PDF's text extraction writes the
// grouping spaces its own way.
QString withoutSpaces(QString text) {
    // isSpace also covers no-break spaces and line ends, so "1 234,50" and "1234,50" become the
    // same text whichever space groups the digits.
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

}  // namespace

// The statement's month-end pack against the stand-in: its statement PDF, the
// printable copies from the print server and the index.
class TestMonthEndPackIntegration : public StandInTest {
    Q_OBJECT
private:
    // A statement page of the level-7 user over the last year, read.
    std::unique_ptr<FinancePage> statementPage(FinanceSeams seams) {
        // Portuguese, because the tests compare the tooltip, the messages and the index with
        // Portuguese texts.
        const Session ana = signInDemo(kDemoUser, "PT");
        QList<QDate> answers{QDate::currentDate().addYears(-1)};
        // The list is captured by copy and shrinks as it answers, which is why the lambda has to
        // be mutable.
        seams.pickDate = [answers](QWidget*, QDate,
                                   QString) mutable -> QCoro::Task<std::optional<QDate>> {
            // The first question is answered with the day one year ago; a later one finds the list
            // empty and gets no date.
            const std::optional<QDate> day =
                answers.isEmpty() ? std::nullopt : std::optional<QDate>(answers.takeFirst());
            // The body has no co_await, so the captured list is not touched after a suspension.
            co_return day;
        };
        // The two callbacks do nothing, as these tests stay on the page. The seams are handed over
        // here, so a caller sets its folder chooser before calling this helper.
        auto page = std::make_unique<FinancePage>(PageContext{ana, [] {}, [](Section) {}},
                                                  FinanceView::Statement, std::move(seams));
        page->resize(1200, 800);
        page->show();
        // The pick is awaited so that its answer is in before load() is called. load() itself is
        // not waited for: callers poll the loading state and the row count.
        await(page->pick(true));
        page->load();
        return page;
    }

private slots:

    void packHoldsTheStatementEveryCopyAndItsFailures() {
        // Declared before the page, so the page is destroyed first and the directory is removed
        // after it.
        QTemporaryDir parent;
        FinanceSeams seams = FinanceSeams::standard();
        seams.exports.chooseFolder = [path = parent.path()](QWidget*, const QString&,
                                                            const QString&) { return path; };
        auto page = statementPage(seams);
        // Rows are awaited as well as the end of loading, because the checks below take the last
        // row and would prove nothing on an empty table.
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().loading && page->model()->rowCount() > 0, 30000);
        QVERIFY(!page->state().error);
        const FinanceTableModel& model = *page->model();

        // The first copy asked of the print server fails.
        QVERIFY(m_server->fault(R"({"path":"/print","kind":"fault500","count":1})"));
        auto* action = page->findChild<QToolButton*>("finance-pack");
        QVERIFY(action && action->isEnabled());
        QCOMPARE(action->toolTip(), "Pacote de fim de mês");
        action->click();
        QVERIFY(!action->isEnabled());  // one pack at a time
        // The button coming back is the sign that the pack has ended. The limit is long because
        // the copies of a whole year are fetched meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 120000);
        // findChild also finds hidden children, so the dialog must be gone from the page and not
        // merely closed.
        QVERIFY(page->findChild<QProgressDialog*>() == nullptr);

        const QStringList folders =
            QDir(parent.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        const QDir pack(parent.filePath(folders.first()));
        QCOMPARE(folders.first(),
                 QStringLiteral("month-end_%1_%2").arg(page->state().start, page->state().end));
        QVERIFY2(page->findChild<TransientMessage*>()->text().contains("1 documentos por obter"),
                 qPrintable(page->findChild<TransientMessage*>()->text()));

        // The statement: A4, opens in poppler, the running balance of the screen.
        const QString statementName =
            QStringLiteral("statement_%1_%2.pdf").arg(page->state().start, page->state().end);
        auto statement = Poppler::Document::load(pack.filePath(statementName));
        QVERIFY(statement && !statement->isLocked());
        const int pages = statement->numPages();
        QVERIFY2(pages > 1, "a year of movements runs over a page");
        const QSizeF a4 = statement->page(0)->pageSizeF();  // points
        // A4 is 210 x 297 mm; at 72 points to the inch that is 210 / 25.4 * 72 = 595.3 by 841.9.
        // One point of tolerance absorbs rounding.
        QVERIFY(qAbs(a4.width() - 595.3) < 1 && qAbs(a4.height() - 841.9) < 1);
        QString text;
        // Pages count from zero but are numbered from one: with three pages, index 0 must contain
        // "1/3" and index 2 "3/3".
        for (int i = 0; i < pages; ++i) {
            const QString pageText = pdfText(*statement, i);
            QVERIFY2(pageText.contains(QStringLiteral("%1/%2").arg(i + 1).arg(pages)),
                     qPrintable(pageText.right(80)));
            text += pageText + QLatin1Char('\n');
        }
        QVERIFY(text.contains("Conta corrente"));
        QVERIFY(text.contains("Mercearias Atl"));  // the customer's name in the header
        QVERIFY(text.contains(page->state().start));
        QVERIFY(text.contains(page->state().end));
        // Every balance of the screen, in the screen's order.
        int balance = -1;
        // Looks at the columns before the print column. Without a Subtotal column the index stays
        // -1 and the check after the loop fails.
        for (int column = 0; column < model.printColumn(); ++column) {
            if (model.column(column).field == QLatin1String("Subtotal")) {
                balance = column;
            }
        }
        QVERIFY(balance >= 0);
        // From here on the text has no spaces or line ends, so whatever is searched in it must go
        // through withoutSpaces too.
        text = withoutSpaces(text);
        // The search resumes behind the previous hit, which proves the order. With balances 100,
        // 250 and 100, the third is looked for after the 250 and cannot match the first one again.
        qsizetype from = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString cell = withoutSpaces(model.cellText(row, balance));
            // An empty text is found at any position, so searching for it would prove nothing.
            if (cell.isEmpty()) {
                continue;
            }
            const qsizetype at = text.indexOf(cell, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(cell)));
            from = at + cell.size();
        }
        QVERIFY(text.contains(withoutSpaces(model.cellText(model.rowCount() - 1, balance))));
        // The header says the rows' order and what the period adds up to; the
        // closing balance is the screen's last running balance.
        QVERIFY(text.contains(withoutSpaces("Ordem das linhas: original (a do saldo)")));
        const PeriodTotals totals = statementTotals(model.rows());
        QCOMPARE(totals.closing, financialMoney(model.rows().last().value("Subtotal")));
        // Both sides must have movements, or the totals checked below could be plain zeros.
        QVERIFY(totals.debits > 0 && totals.credits > 0);
        for (const auto& [caption, amount] : periodTotalsTexts(totals, "PT")) {
            QVERIFY2(text.contains(withoutSpaces(caption + ": " + amount)),
                     qPrintable(caption + ": " + amount));
        }

        // Every printable document of the range: its copy, or its failure in the index.
        QFile indexFile(pack.filePath("index.txt"));
        QVERIFY(indexFile.open(QIODevice::ReadOnly));
        const QString index = QString::fromUtf8(indexFile.readAll());
        QVERIFY(index.startsWith(QStringLiteral("Índice do pacote de fim de mês\n")));
        QVERIFY(index.contains(QStringLiteral("Extrato: ") + statementName));
        int printable = 0;
        int failed = 0;
        // A document number can stand on several rows; it is checked and counted once.
        QSet<QString> seen;
        for (const Row& row : model.rows()) {
            if (!financeDocumentCanPrint(row) || seen.contains(row.value("Documento"))) {
                continue;
            }
            seen.insert(row.value("Documento"));
            ++printable;
            const QString number = row.value("Documento");
            // Matches the line whose second tab-separated field is exactly this number and
            // captures what follows the last tab. Multiline mode ties ^ and $ to single lines, and
            // escaping keeps punctuation in the number literal.
            const QRegularExpression line(QStringLiteral("^[^\\t]*\\t%1\\t[^\\n]*\\t(.*)$")
                                              .arg(QRegularExpression::escape(number)),
                                          QRegularExpression::MultilineOption);
            const auto match = line.match(index);
            QVERIFY2(match.hasMatch(), qPrintable(number));
            if (match.captured(1).startsWith(QStringLiteral("Falhou: "))) {
                ++failed;
                QVERIFY(match.captured(1).contains("status 500"));
                // A failed copy leaves no file behind, not even an empty one.
                QVERIFY(!pack.exists("document_" + number + ".pdf"));
                continue;
            }
            QCOMPARE(match.captured(1), "Segunda via: document_" + number + ".pdf");
            auto copy = Poppler::Document::load(pack.filePath("document_" + number + ".pdf"));
            QVERIFY2(copy && copy->numPages() >= 1, qPrintable(number));
            QVERIFY(pdfText(*copy, 0).contains(number));
        }
        // With more than two printable documents and one failure, at least two real copies were
        // opened above.
        QVERIFY(printable > 2);
        // The fault was set for one request, so a single failure also shows that the pack went on
        // to the remaining documents.
        QCOMPARE(failed, 1);
        // A cancelled document of the range has a line without a copy.
        QVERIFY(index.contains(QStringLiteral("Sem segunda via (documento anulado)")));
    }

    void cancelStopsTheRemainingCopies() {
        QTemporaryDir parent;
        FinanceSeams seams = FinanceSeams::standard();
        seams.exports.chooseFolder = [path = parent.path()](QWidget*, const QString&,
                                                            const QString&) { return path; };
        auto page = statementPage(seams);
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().loading && page->model()->rowCount() > 0, 30000);
        // Slow copies, so that the cancel lands while the first one is under way.
        QVERIFY(m_server->fault(R"({"path":"/print","kind":"slow","delayMs":400,"count":-1})"));
        page->findChild<QToolButton*>("finance-pack")->click();
        QProgressDialog* progress = nullptr;
        // The macro evaluates its expression repeatedly, so the assignment inside it leaves the
        // dialog in progress once it appears.
        QTRY_VERIFY_WITH_TIMEOUT((progress = page->findChild<QProgressDialog*>()) != nullptr,
                                 30000);
        QTRY_VERIFY(progress->findChild<QPushButton*>() != nullptr);
        // Clicks the dialog's own button, so the cancel takes the same way as a user's.
        progress->findChild<QPushButton*>()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QToolButton*>("finance-pack")->isEnabled(), 30000);
        QVERIFY(m_server->resetFaults());

        const QStringList folders =
            QDir(parent.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        QFile indexFile(QDir(parent.filePath(folders.first())).filePath("index.txt"));
        QVERIFY(indexFile.open(QIODevice::ReadOnly));
        const QString index = QString::fromUtf8(indexFile.readAll());
        // At least two documents must be listed as cancelled, which shows that the index is still
        // written for those not reached.
        QVERIFY(index.count(QStringLiteral("Não obtido: cancelado")) > 1);
        // The copy under way at the cancel may or may not complete, so none or one is accepted.
        QVERIFY(index.count(QStringLiteral("Segunda via: ")) <= 1);
        QCOMPARE(page->findChild<TransientMessage*>()->text(),
                 "Pacote de fim de mês interrompido; o índice indica o que ficou por obter.");
    }
};

CARVELA_TEST_MAIN(TestMonthEndPackIntegration)
}  // namespace tst_month_end_pack_integration
#include "tst_month_end_pack_integration.moc"
