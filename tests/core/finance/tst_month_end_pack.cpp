/*
 * Follows the month-end pack from statement rows to files on disk. packDocuments reduces the rows
 * to distinct documents, fetchPackCopies finds an address and then the bytes for the printable
 * ones and writes them to the folder, and packIndex turns the outcomes it returns into a text
 * listing. Tests of that chain replace the two fetch steps with small coroutines, while the
 * download itself is tried against a loopback server. The arithmetic for pages and column widths
 * is checked on its own.
 */
#include "core/finance/month_end_pack.h"
#include "core/platform/failure.h"
#include "core/transports/calendar_texts.h"
#include "support/async.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace tst_month_end_pack {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

// The defaults give an ordinary, printable movement. The date carries a time part so that the
// tests can see it removed.
Row movement(const QString& document, const QString& description, const QString& system = "0",
             const QString& cancelled = "0") {
    return Row{{"Empresa", "ATL01"},       {"Data_Movimento", "2024-05-03T00:00:00"},
               {"Descricao", description}, {"Valor_Debito", "10"},
               {"Documento", document},    {"Sistema", system},
               {"Anulado", cancelled}};
}

// The row is taken by value so that the coroutine's frame owns it; a reference could dangle once
// the task is suspended. The address ends in the document's number, which lets a fake fetcher tell
// the documents apart.
QCoro::Task<QUrl> addressOf(Row row) {
    co_return QUrl(QStringLiteral("https://print.example/print?d=") + row.value("Documento"));
}

}  // namespace

class TestMonthEndPack : public QObject {
    Q_OBJECT
private slots:
    // Runs after a failed test as well, so what one test installs, such as the fake platform, is
    // not left to the next.
    void cleanup() { resetProcessState(); }

    void documentsAreRealAndListedOnce() {
        const QList<Row> rows = {
            movement("-1", "Saldo anterior", "1"), movement("12", "Fatura FT 12"),
            movement("007", "Recibo 7"),           movement("12", "Fatura FT 12 (segunda linha)"),
            movement("7", "Recibo 7 outra vez"),   movement("13", "Fatura anulada", "0", " TRUE "),
            movement("1e3", "Não é um número"),    movement("0", "Saldo posterior", "1"),
        };
        // Eight rows give three documents. The system rows -1 and 0 and the non-number 1e3 are
        // left out. The second 12 is dropped and the first description stays; 007 becomes 7, which
        // makes the later 7 a duplicate. Document 13 is kept but not printable, since " TRUE "
        // counts as cancelled despite its blanks and capitals.
        const QList<PackDocument> documents = packDocuments(rows);
        QCOMPARE(documents.size(), 3);
        QCOMPARE(documents[0].number, "12");
        QCOMPARE(documents[0].description, "Fatura FT 12");
        QCOMPARE(documents[0].date, "2024-05-03");
        QVERIFY(documents[0].printable);
        QCOMPARE(documents[1].number, "7");
        QCOMPARE(copyFileName(documents[1].number), "document_7.pdf");
        QCOMPARE(documents[2].number, "13");
        QVERIFY(!documents[2].printable);
    }

    void aFailedCopyIsListedAndTheRestFetched() {
        QTemporaryDir folder;
        const QList<PackDocument> documents =
            packDocuments({movement("1", "A"), movement("2", "B"), movement("3", "C", "0", "1"),
                           movement("4", "D")});
        QList<QPair<int, int>> progress;
        PackFetchers fetchers{
            addressOf, [](QUrl url) -> QCoro::Task<QByteArray> {
                if (url.toString().endsWith("=2")) {
                    // Thrown inside a coroutine, so it reaches fetchPackCopies when the task is
                    // awaited. It has to be caught there for each document, or document 4 would
                    // never be fetched.
                    throw ServiceFailure("The print server answered with status 500.");
                }
                co_return QByteArray("%PDF-1.4 ") + url.toEncoded();
            }};
        const QList<PackCopy> copies = await(fetchPackCopies(documents, folder.path(), fetchers,
                                                             std::make_shared<Cancellation>(),
                                                             [&progress](int done, int total) {
                                                                 progress.append({done, total});
                                                             }));
        QCOMPARE(copies.size(), 4);
        QCOMPARE(copies[0].outcome, PackCopy::Outcome::Saved);
        QCOMPARE(copies[1].outcome, PackCopy::Outcome::Failed);
        QCOMPARE(copies[1].failure, "The print server answered with status 500.");
        QCOMPARE(copies[2].outcome, PackCopy::Outcome::NotPrintable);
        QCOMPARE(copies[3].outcome, PackCopy::Outcome::Saved);
        // The total is 3 and not 4 because the cancelled document needs no fetch. The first report
        // comes before any copy is done, and the failed one counts as done, so the progress still
        // reaches its end.
        QCOMPARE(progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
        QFile four(folder.filePath("document_4.pdf"));
        QVERIFY(four.open(QIODevice::ReadOnly));
        QCOMPARE(four.readAll(), QByteArray("%PDF-1.4 https://print.example/print?d=4"));
        // A failure leaves no file behind, not even an empty one.
        QVERIFY(!QFile::exists(folder.filePath("document_2.pdf")));

        // The index names every document with its file or its failure.
        const PackTexts texts("GB");
        // The index is read line by line, so the line break in the customer's name has to become a
        // blank; otherwise the heading would gain a line and the documents would move down.
        const QString index =
            packIndex({"Mercearias\nAtlântico", "2024-05-01 — 2024-05-31", "All",
                       QDateTime({2024, 6, 1}, {9, 5}), "statement_2024-05-01_2024-05-31.pdf"},
                      copies, texts, "Address");
        const QStringList lines = index.split('\n');
        QCOMPARE(lines.mid(0, 7),
                 (QStringList{"Month-end pack index", "Customer: Mercearias Atlântico",
                              "Period: 2024-05-01 — 2024-05-31", "Address: All",
                              "Issued on: 2024-06-01 09:05",
                              "Statement: statement_2024-05-01_2024-05-31.pdf", ""}));
        // One line for each document, cancelled and failed ones included, in the order of the
        // copies. Tabs part the date, number, description and outcome.
        QCOMPARE(
            lines.mid(7, 4),
            (QStringList{"2024-05-03\t1\tA\tCopy: document_1.pdf",
                         "2024-05-03\t2\tB\tFailed: The print server answered with status 500.",
                         "2024-05-03\t3\tC\tNo copy (cancelled document)",
                         "2024-05-03\t4\tD\tCopy: document_4.pdf"}));
    }

    void cancelStopsTheRemainingFetches() {
        QTemporaryDir folder;
        const QList<PackDocument> documents =
            packDocuments({movement("1", "A"), movement("2", "B\tb"), movement("3", "C")});
        auto cancel = std::make_shared<Cancellation>();
        int fetched = 0;
        PackFetchers fetchers{addressOf, [&](QUrl) -> QCoro::Task<QByteArray> {
                                  ++fetched;
                                  // Cancelling does not discard the copy in progress: its bytes
                                  // are still returned and saved. The flag takes effect before the
                                  // next document, so the fetch count stays at 1.
                                  cancel->cancel();  // pressed while the first one ran
                                  co_return QByteArray("%PDF-1.7");
                              }};
        // An empty progress callback is allowed.
        const QList<PackCopy> copies =
            await(fetchPackCopies(documents, folder.path(), fetchers, cancel, {}));
        QCOMPARE(fetched, 1);
        QCOMPARE(copies[0].outcome, PackCopy::Outcome::Saved);
        QCOMPARE(copies[1].outcome, PackCopy::Outcome::Cancelled);
        QCOMPARE(copies[2].outcome, PackCopy::Outcome::Cancelled);
        const QString index = packIndex({}, copies, PackTexts("PT"), "Morada");
        // The tab in "B\tb" becomes a blank, since a tab would start a new field.
        QVERIFY(index.contains("2024-05-03\t2\tB b\tNão obtido: cancelado\n"));
        // The note on the interruption takes the place that is an empty line in a complete index.
        // The heading lines are there even though their values are empty.
        QCOMPARE(index.split('\n').at(6),
                 "Pacote de fim de mês interrompido; o índice indica o que ficou por obter.");
    }

    void pagesHoldTheRowsInOrder_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("later");
        QTest::addColumn<QList<int>>("counts");
        // No rows still make one page, with a count of 0, so that there is something to print.
        QTest::newRow("empty") << 0 << 20 << 30 << QList<int>{0};
        QTest::newRow("one page") << 20 << 20 << 30 << QList<int>{20};
        QTest::newRow("spills") << 21 << 20 << 30 << QList<int>{20, 1};
        // The first page has its own capacity: 80 rows fill 20, then 30 and 30.
        QTest::newRow("three") << 80 << 20 << 30 << QList<int>{20, 30, 30};
        // A capacity below one counts as one row a page. Taken as it stands, it would never get
        // through the rows.
        QTest::newRow("nothing fits") << 3 << 0 << -2 << QList<int>{1, 1, 1};
    }
    void pagesHoldTheRowsInOrder() {
        QFETCH(int, rows);
        QFETCH(int, first);
        QFETCH(int, later);
        QFETCH(QList<int>, counts);
        const QList<PageRange> pages = paginate(rows, first, later);
        QList<int> got;
        int next = 0;
        for (const PageRange& page : pages) {
            // Each page starts where the one before ended, so no row is lost or printed twice.
            QCOMPARE(page.first, next);
            next += page.count;
            got.append(page.count);
        }
        QCOMPARE(got, counts);
        QCOMPARE(pageLabel(2, 3), "2/3");
        // 22 rows of 45 take 990 of the 1000, and a 23rd would need 1035. A space too small for a
        // single row still gives 1.
        QCOMPARE(rowsThatFit(1000, 45), 22);
        QCOMPARE(rowsThatFit(10, 45), 1);
    }

    // Rounded down one by one, the shares of 1001 are 160, 358, 160, 160 and 160, which make 998,
    // so the rest has to be handed out. With pageWidths, figures needing 80 and 60 leave 860 for
    // the description, above its share of about 527. Figures needing 400 each would leave it 200,
    // so the plain shares are used.
    void widthsFillThePage() {
        const QList<int> widths = scaledWidths({112, 250, 112, 112, 112}, 1001);
        QCOMPARE(widths.size(), 5);
        QCOMPARE(std::accumulate(widths.begin(), widths.end(), 0), 1001);
        QVERIFY(widths[1] > 2 * widths[0]);
        // Figures as wide as they need, the description the rest...
        QCOMPARE(pageWidths({112, 250, 112}, {80, 900, 60}, 1000), (QList<int>{80, 860, 60}));
        // ...unless that leaves it less than its share.
        QCOMPARE(pageWidths({112, 250, 112}, {400, 900, 400}, 1000),
                 scaledWidths({112, 250, 112}, 1000));
    }

    // A number is digits once read from the rows; the copy's file stays in the
    // pack's folder whatever a number holds.
    void copiesStayInThePackFolder() {
        QTemporaryDir parent;
        // The name tries to climb out with "../", yet the folder must be made directly under the
        // parent.
        const QString folder = makePackFolder(parent.path(), "../month-end");
        QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(parent.path()).absoluteFilePath());
        QList<PackDocument> documents;
        for (const char* number : {"../../escaped", "/tmp/x", "..", "a\\b", "CON"}) {
            PackDocument document;
            document.row = movement("1", "A");
            // Set directly, because packDocuments would drop such numbers as not being digits. The
            // row keeps its own number, so the five addresses are equal and only the file names
            // differ.
            document.number = number;
            document.printable = true;
            documents.append(document);
        }
        PackFetchers fetchers{addressOf,
                              [](QUrl) -> QCoro::Task<QByteArray> { co_return "%PDF-1.7"; }};
        const QList<PackCopy> copies = await(
            fetchPackCopies(documents, folder, fetchers, std::make_shared<Cancellation>(), {}));
        QSet<QString> files;
        for (const PackCopy& copy : copies) {
            QCOMPARE(copy.outcome, PackCopy::Outcome::Saved);
            files.insert(copy.file);
        }
        // Five different names and five files on disk: had two numbers led to the same name, one
        // copy would have replaced the other.
        QCOMPARE(files.size(), documents.size());
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), documents.size());
        // The pack's folder is the only entry in the parent, so no copy was written beside it.
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(folder).fileName()});
    }

    // A folder that exists is never reused, so an earlier pack is not mixed with a new one: the
    // second call adds -2. A parent that does not exist is not created, and the empty string tells
    // the caller so.
    void packFoldersAreNewEveryTime() {
        QTemporaryDir parent;
        const QString first = makePackFolder(parent.path(), "month-end_2024-05-01_2024-05-31");
        const QString second = makePackFolder(parent.path(), "month-end_2024-05-01_2024-05-31");
        QCOMPARE(QFileInfo(first).fileName(), "month-end_2024-05-01_2024-05-31");
        QCOMPARE(QFileInfo(second).fileName(), "month-end_2024-05-01_2024-05-31-2");
        QVERIFY(QFileInfo(second).isDir());
        QVERIFY(makePackFolder(parent.filePath("missing"), "x").isEmpty());
    }

    // The print server on a real socket: what it sends, what it fails with.
    void copiesComeFromThePrintServer() {
        FakePlatform::install();
        LoopbackServer server;
        // The last bytes are not valid UTF-8, so a body that passed through text on its way would
        // not compare equal.
        auto pdf = ScriptedAnswer::of(200, "application/pdf", "%PDF-1.4\n%binary\xE2\xE3\n");
        server.enqueue(pdf);
        QCOMPARE(await(fetchPrintableCopy(server.url("/print?d=1"))), pdf.body);
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(server.lastRequest().target, QByteArray("/print?d=1"));

        // Queues the answer before the request that will take it. The two-second limit is what
        // ends the wait on the silent answer.
        auto expectFailure = [&](ScriptedAnswer answer, const QString& message) {
            server.enqueue(answer);
            try {
                await(fetchPrintableCopy(server.url("/print"), clientWithLimit(2s)));
                QFAIL("no failure");
            } catch (const Failure& failure) {
                QVERIFY2(failure.message().contains(message), qPrintable(failure.message()));
            }
        };
        expectFailure(ScriptedAnswer::of(500, "text/html", "<h1>Boom</h1>"), "status 500");
        // Status 200 is not enough: a login page sent in place of the document must not be saved
        // as a PDF.
        expectFailure(ScriptedAnswer::of(200, "text/html", "<html>login</html>"), "not send a PDF");
        expectFailure(ScriptedAnswer::silent(), "não respondeu a tempo");

        // Larger than the cap: stopped while it arrives.
        auto client = std::make_shared<HttpClient>();
        client->setMaxAnswerBytes(1024);
        // The body starts like a PDF and has status 200, so its 4101 bytes against the cap of 1024
        // are the only reason to fail.
        server.enqueue(ScriptedAnswer::of(200, "application/pdf", "%PDF-" + QByteArray(4096, 'x')));
        QVERIFY_THROWS_EXCEPTION(AnswerTooLargeFailure,
                                 await(fetchPrintableCopy(server.url("/print"), client)));
    }

    // Both values go to arg() in one call. In two chained calls the inserted %2 would be replaced
    // by the 9 as well, giving 9/9.
    void everyLanguageHasEveryCaption() {
        // Completeness: tst_text_tables walks every registered table. A value
        // that looks like a placeholder goes in as it is.
        QCOMPARE(PackTexts("FI")["progress"].arg(QStringLiteral("%2"), QStringLiteral("9")),
                 "Haetaan kopioita: %2/9");
    }
};

CARVELA_TEST_GUILESS_MAIN(TestMonthEndPack)
}  // namespace tst_month_end_pack
#include "tst_month_end_pack.moc"
