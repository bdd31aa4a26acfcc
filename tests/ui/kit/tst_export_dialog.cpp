/*
 * Drives the export dialog from proposal to finished file inside temporary folders, then reads
 * back what was written. A dialog takes a request, built here by request(), and a set of
 * ExportSeams, callbacks that stand in for the file chooser and the folder lookup, so the tests
 * open no real chooser. Desk supplies those callbacks from a queue of answers and records what was
 * proposed. A successful export goes on after start() returns, so a test creates its QSignalSpy
 * first and then turns the event loop until exported or stopped arrives. Dialogs made without a
 * parent are deleted by the test that made them.
 */
#include "core/export/export_job.h"
#include "core/export/export_texts.h"
#include "core/i18n/languages.h"
#include "core/platform/platform.h"
#include "support/export_check.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/export_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace tst_export_dialog {

using namespace carvela;

namespace {

// Row i holds the unscaled amount -12345 - i, and the column's 2 places the decimal point: row 0
// reads -123.45 and row 1 reads -123.46. The dates repeat after 90 rows, the latest being
// 2026-12-12, so they stay inside the period that request() gives. The non-ASCII letters and the
// literal "<b>" have to come back unchanged from a written file.
std::shared_ptr<TableSnapshot> rows(int count) {
    auto table = std::make_shared<TableSnapshot>();
    table->title = QStringLiteral("Histórico");
    table->columns = {{QStringLiteral("Cliente")},
                      {QStringLiteral("Valor"), ColumnKind::Decimal, 2},
                      {QStringLiteral("Data"), ColumnKind::Date}};
    for (int i = 0; i < count; ++i) {
        table->rows.push_back({QStringLiteral("Transportes Ñandú %1 <b>").arg(i),
                               ExportDecimal{mpz_class(-12345 - i)},
                               QDate(2026, 9, 14).addDays(i % 90)});
    }
    return table;
}

// The callbacks made by seams() capture this object's address, so a Desk must stay in place and
// outlive each dialog that was given them.
struct Desk {
    QTemporaryDir dir;
    QStringList chooserAnswers;
    QStringList proposals;

    // An empty answer queue returns a null string, which is how a test plays a cancelled chooser.
    // Answers are used up from the front, one for each opening, and the proposal is recorded even
    // when the answer is a cancel.
    ExportSeams seams() {
        return {[this](QWidget*, const QString& proposed, const QString&) {
                    proposals << proposed;
                    return chooserAnswers.isEmpty() ? QString() : chooserAnswers.takeFirst();
                },
                [this] { return dir.path(); },
                {}};
    }
    // Hidden files are listed too, so a partly written file left under a hidden name would fail
    // the tests that expect an empty folder. Subfolders are not listed.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// The documents folder of an account, wherever the test puts it.
class Folders final : public StandardFolders {
public:
    explicit Folders(QString documents) : m_documents(std::move(documents)) {}
    QString appData() const override { return m_documents + "/.data"; }
    QString documents() const override { return m_documents; }
    QString temporary() const override { return QDir::tempPath(); }

private:
    QString m_documents;
};

// The title and both dates reappear in the proposed file name, as historico_2026-09-14_2026-12-15,
// with the accent and the capital gone. The count is the number of data rows; a file read back has
// one more for the headings.
ExportRequest request(int count, const QString& language = QStringLiteral("PT")) {
    return {rows(count), QStringLiteral("Histórico"), QDate(2026, 9, 14), QDate(2026, 12, 15),
            language};
}

}  // namespace

class TestExportDialog : public QObject {
    Q_OBJECT
private slots:
    // The calendar's and the month-end pack's choices go through the same
    // seam: proposed in the folder, remembered, and nothing once the page
    // went while the dialog was open (its nested event loop may delete it).
    void filesAndFoldersAreChosenThroughTheOneSeam() {
        Desk desk;
        QStringList remembered;
        ExportSeams seams = desk.seams();
        seams.remember = [&remembered](QObject*, const QString& path) { remembered << path; };
        // Title and start folder are joined into one entry, so that a single comparison, such as
        // "Where?@" followed by the folder, checks both.
        seams.chooseFolder = [&desk](QWidget*, const QString& title, const QString& start) {
            desk.proposals << title + QLatin1Char('@') + start;
            return desk.chooserAnswers.isEmpty() ? QString() : desk.chooserAnswers.takeFirst();
        };
        auto page = std::make_unique<QWidget>();

        desk.chooserAnswers = {desk.dir.filePath("mine.ics")};
        QCOMPARE(chooseSaveFile(seams, page.get(), "agenda.ics", "Calendar (*.ics)"),
                 std::optional<QString>(desk.dir.filePath("mine.ics")));
        // takeLast() removes the entry it checks. Both lists are therefore empty again after each
        // step, and the isEmpty() at the end covers the cancelled calls as well as the late one.
        QCOMPARE(desk.proposals.takeLast(), desk.dir.filePath("agenda.ics"));
        QCOMPARE(remembered.takeLast(), desk.dir.filePath("mine.ics"));

        desk.chooserAnswers = {desk.dir.path()};
        QCOMPARE(chooseFolder(seams, page.get(), "Where?"),
                 std::optional<QString>(desk.dir.path()));
        QCOMPARE(desk.proposals.takeLast(), "Where?@" + desk.dir.path());
        // What is remembered must name something inside the chosen folder, or the folder with a
        // trailing slash. If the bare folder path were remembered, absolutePath() would give its
        // parent and this comparison would fail.
        QCOMPARE(QFileInfo(remembered.takeLast()).absolutePath(), desk.dir.path());

        // Cancelled: nothing chosen, nothing remembered.
        QCOMPARE(chooseSaveFile(seams, page.get(), "agenda.ics", "Calendar (*.ics)"), std::nullopt);
        QCOMPARE(chooseFolder(seams, page.get(), "Where?"), std::nullopt);

        // The page goes while the dialog is open.
        QWidget* gone = page.get();
        // Deletes the page from inside the chooser and still returns a file name. The answer is a
        // valid one, so only the page's disappearance can explain the empty result.
        seams.chooseFile = [&page, &desk](QWidget*, const QString&, const QString&) {
            page.reset();
            return desk.dir.filePath("late.ics");
        };
        QCOMPARE(chooseSaveFile(seams, gone, "agenda.ics", "Calendar (*.ics)"), std::nullopt);
        QVERIFY(remembered.isEmpty());
    }

    void proposesTheFileAndFollowsTheChooser() {
        Desk desk;
        // An earlier export of the same name is never proposed for overwriting.
        QFile earlier(desk.dir.filePath("historico_2026-09-14_2026-12-15.xlsx"));
        // Opening for writing and closing at once leaves an empty file, which is enough for the
        // name to count as taken.
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        auto* dialog = new ExportDialog(request(3), desk.seams(), nullptr);
        const QString proposed = desk.dir.filePath("historico_2026-09-14_2026-12-15-2.xlsx");
        QCOMPARE(dialog->path(), proposed);
        QCOMPARE(dialog->findChild<QLineEdit*>("export-file")->text(),
                 QDir::toNativeSeparators(proposed));
        // The clash is looked up per full name: only the .xlsx exists, so the .csv proposal comes
        // without the "-2".
        dialog->setFormat(ExportFormat::Csv);
        QCOMPARE(dialog->path(), desk.dir.filePath("historico_2026-09-14_2026-12-15.csv"));

        // Cancelled chooser: the file stays; an answer without a suffix gets it.
        QTest::mouseClick(dialog->findChild<QPushButton*>("export-choose"), Qt::LeftButton);
        // The chooser is opened exactly once and starts from the dialog's current path, not from
        // the first proposal, which was an .xlsx.
        QCOMPARE(desk.proposals, QStringList{dialog->path()});
        QCOMPARE(dialog->path(), desk.dir.filePath("historico_2026-09-14_2026-12-15.csv"));
        desk.chooserAnswers << desk.dir.filePath("mine");
        dialog->choose();
        QCOMPARE(dialog->path(), desk.dir.filePath("mine.csv"));
        dialog->setFormat(ExportFormat::Xlsx);  // a chosen file keeps its name
        QCOMPARE(dialog->path(), desk.dir.filePath("mine.xlsx"));
        delete dialog;
        // Proposing, choosing and switching the format write nothing, so the earlier file is still
        // alone in the folder.
        QCOMPARE(desk.files(), QStringList{"historico_2026-09-14_2026-12-15.xlsx"});
    }

    // Where the decimal sign is a comma the fields are separated by semicolons, so -123,45 stays
    // one field. The English row swaps both, with a comma between fields and a point in the
    // amount.
    void writesTheLocalesCsv_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("amount");
        QTest::newRow("Portuguese") << "PT" << QChar(';') << "-123,45";
        QTest::newRow("English") << "GB" << QChar(',') << "-123.45";
        QTest::newRow("Basque") << "EU" << QChar(';') << "-123,45";
    }
    void writesTheLocalesCsv() {
        QFETCH(QString, language);
        QFETCH(QChar, separator);
        QFETCH(QString, amount);
        Desk desk;
        auto* dialog = new ExportDialog(request(2, language), desk.seams(), nullptr);
        dialog->setFormat(ExportFormat::Csv);
        QSignalSpy exported(dialog, &ExportDialog::exported);
        QTest::mouseClick(dialog->findChild<QPushButton*>("export-start"), Qt::LeftButton);
        QTRY_COMPARE(exported.size(), 1);
        const auto back = test::readExport(dialog->path(), separator);
        // One heading row and the two data rows. The date in the row checked next is in ISO form
        // whatever the language, while the amount follows it.
        QCOMPARE(back.size(), 3);
        QCOMPARE(back.at(1), (QStringList{"Transportes Ñandú 0 <b>", amount, "2026-09-14"}));
        QVERIFY(dialog->status().contains(QDir::toNativeSeparators(dialog->path())));
        // Once the export is done the same button stays in the dialog but reads as "close" in the
        // request's language.
        QCOMPARE(dialog->findChild<QPushButton*>("export-cancel")->text(),
                 ExportTexts(language)["close"]);
        delete dialog;
    }

    // 20,000 rows are written off the UI thread: timers keep firing and the
    // progress bar moves while the file is written.
    void theEventLoopTurnsDuringALongExport() {
        Desk desk;
        auto* dialog = new ExportDialog(request(20000), desk.seams(), nullptr);
        dialog->show();
        auto* bar = dialog->findChild<QProgressBar*>("export-progress");
        int ticks = 0;
        QTimer timer;
        // Ticks count only while the export runs, so time before or after it cannot make the check
        // pass. The lambda reads the dialog through a captured pointer while the timer stays
        // active, so the event loop must not turn again after the dialog is deleted below.
        connect(&timer, &QTimer::timeout, [&] {
            if (dialog->running()) {
                ++ticks;
            }
        });
        // The bar shows a step of the way, not only the start and the end.
        QSet<int> values;
        connect(bar, &QProgressBar::valueChanged, [&](int value) { values << value; });
        timer.start(1);
        QSignalSpy exported(dialog, &ExportDialog::exported);
        dialog->start();
        // Still running right after start() returns: the work was not done inside the call.
        QVERIFY(dialog->running());
        QVERIFY(!dialog->findChild<QPushButton*>("export-start")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(exported.size(), 1, 60000);
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        // Needs at least one value strictly between 0 and 20,000; a bar that jumped from empty to
        // full would fail here.
        QVERIFY(std::any_of(values.cbegin(), values.cend(),
                            [](int value) { return value > 0 && value < 20000; }));
        QCOMPARE(bar->value(), 20000);
        const auto back = test::readExport(dialog->path());
        QCOMPARE(back.size(), 20001);
        // Index 0 is the heading, so index 20000 is row 19999. Its amount is -12345 - 19999 =
        // -32344, read as -323.44, and 19999 % 90 = 19 puts its date at 2026-10-03.
        QCOMPARE(back.at(20000),
                 (QStringList{"Transportes Ñandú 19999 <b>", "-323.44",
                              QDate(2026, 9, 14).addDays(19999 % 90).toString(Qt::ISODate)}));
        delete dialog;
    }

    void cancelLeavesNoFile_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("xlsx") << ExportFormat::Xlsx;
        QTest::newRow("csv") << ExportFormat::Csv;
    }
    void cancelLeavesNoFile() {
        QFETCH(ExportFormat, format);
        Desk desk;
        auto* dialog = new ExportDialog(request(20000), desk.seams(), nullptr);
        dialog->setFormat(format);
        QSignalSpy stopped(dialog, &ExportDialog::stopped);
        dialog->start();
        // The click follows start() with no wait between them, and the 20,000 rows make it
        // unlikely that the writer is already done.
        QTest::mouseClick(dialog->findChild<QPushButton*>("export-cancel"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 60000);
        QCOMPARE(stopped.front().at(0).toString(), ExportTexts("PT")["cancelled"]);
        QVERIFY(!dialog->running());
        QVERIFY(desk.files().isEmpty());
        // The dialog is still there to try again.
        QVERIFY(dialog->findChild<QPushButton*>("export-start")->isEnabled());
        delete dialog;
    }

    // The page (and its dialog) going away mid-export stops the writer and
    // leaves nothing; late progress reaches nobody.
    void closingThePageStopsTheExport() {
        Desk desk;
        auto* page = new QWidget;
        auto* dialog = new ExportDialog(request(20000), desk.seams(), page);
        dialog->start();
        QVERIFY(dialog->running());
        // The page is the dialog's parent, so this deletes the dialog too, and the test must not
        // touch that pointer again. The wait after it turns the event loop, which lets any
        // progress still queued be delivered.
        delete page;
        QTest::qWait(50);
        QVERIFY(desk.files().isEmpty());
    }

    // A folder the user named that is not there is said in the user's
    // language with the file's name, and the next file chosen clears it.
    void aMissingFolderIsSaidAndANewFileClearsIt() {
        Desk desk;
        // The file name looks like markup on purpose of the check below: the label must be plain
        // text, so the name is shown as typed instead of being rendered.
        const QString missing = desk.dir.filePath("missing/<img src=x>.xlsx");
        // Two answers are queued: the first choose() takes the missing folder and the second,
        // after the failure, takes the good one.
        desk.chooserAnswers << missing << desk.dir.filePath("found.xlsx");
        auto* dialog = new ExportDialog(request(2, "GB"), desk.seams(), nullptr);
        dialog->choose();
        QSignalSpy stopped(dialog, &ExportDialog::stopped);
        dialog->start();
        QTRY_COMPARE(stopped.size(), 1);
        QCOMPARE(dialog->status(),
                 ExportTexts("GB")["noFolder"].arg(QDir::toNativeSeparators(missing)));
        auto* status = dialog->findChild<QLabel*>("export-status");
        QCOMPARE(status->textFormat(), Qt::PlainText);
        QVERIFY(desk.files().isEmpty());
        QVERIFY(!QDir(desk.dir.filePath("missing")).exists());  // never made unasked

        dialog->choose();
        QCOMPARE(dialog->status(), QString());
        QVERIFY(status->isHidden());
        delete dialog;
    }

    // The proposed folder (the documents folder of a new account) is made
    // when it is missing, rather than failing the export.
    void theProposedFolderIsMadeWhenMissing() {
        Desk desk;
        const QString documents = desk.dir.filePath("Documentos");
        ExportSeams seams = desk.seams();
        seams.folder = [documents] { return documents; };
        auto* dialog = new ExportDialog(request(2), seams, nullptr);
        QCOMPARE(QFileInfo(dialog->path()).absolutePath(), documents);
        QSignalSpy exported(dialog, &ExportDialog::exported);
        dialog->start();
        QTRY_COMPARE(exported.size(), 1);
        QVERIFY(QFileInfo::exists(dialog->path()));
        // The text takes the row count first and the file second: 2 data rows, with the heading
        // not counted.
        QCOMPARE(dialog->status(),
                 ExportTexts("PT")["done"].arg(2).arg(QDir::toNativeSeparators(dialog->path())));
        delete dialog;
    }

    // The file can be typed: a bare name goes to the proposed folder and
    // takes the format's suffix; a typed path is kept while typing.
    void theFileCanBeTyped() {
        Desk desk;
        auto* dialog = new ExportDialog(request(2), desk.seams(), nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* field = dialog->findChild<QLineEdit*>("export-file");
        field->setFocus();
        // With the whole proposal selected, the first key typed replaces it instead of adding to
        // it.
        field->selectAll();
        QTest::keyClicks(field, "typed report");
        QCOMPARE(field->text(), QStringLiteral("typed report"));
        // While typing, path() already places the bare name in the proposed folder but adds no
        // suffix. The .xlsx appears only in the path reported once the export has run.
        QCOMPARE(dialog->path(), desk.dir.filePath("typed report"));
        QSignalSpy exported(dialog, &ExportDialog::exported);
        QTest::mouseClick(dialog->findChild<QPushButton*>("export-start"), Qt::LeftButton);
        QTRY_COMPARE(exported.size(), 1);
        QCOMPARE(exported.front().at(0).toString(), desk.dir.filePath("typed report.xlsx"));
        QCOMPARE(desk.files(), QStringList{"typed report.xlsx"});
        delete dialog;

        // A typed name of a file that is there does not replace it unasked.
        auto* again = new ExportDialog(request(3), desk.seams(), nullptr);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again));
        auto* retyped = again->findChild<QLineEdit*>("export-file");
        retyped->setFocus();
        retyped->selectAll();
        QTest::keyClicks(retyped, "typed report.xlsx");
        QSignalSpy stopped(again, &ExportDialog::stopped);
        again->start();
        // Compared without waiting: the refusal is signalled inside start(), before it returns.
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(again->status(), ExportTexts("PT")["exists"].arg(QDir::toNativeSeparators(
                                      desk.dir.filePath("typed report.xlsx"))));
        // Three rows are the heading and the two rows of the first export. The second request has
        // three data rows, so an overwritten file would read back as four.
        QCOMPARE(test::readExport(desk.dir.filePath("typed report.xlsx")).size(), 3);
        delete again;
    }

    // The standard seams propose the last folder a file was written to, while
    // it exists; else the documents folder, made when missing.
    void theLastFolderIsRemembered() {
        test::FakePlatform::install();
        QTemporaryDir root;
        const QString documents = root.filePath("home/Documents");
        Platform::setFolders(std::make_unique<Folders>(documents));
        // Asking for the folder is also what creates it; the next line finds it on disk though the
        // test never made it.
        QCOMPARE(ExportSeams::standard().folder(), documents);
        QVERIFY(QFileInfo(documents).isDir());

        const QString elsewhere = root.filePath("reports");
        QVERIFY(QDir().mkpath(elsewhere));
        // Only the chooser is replaced here. Looking up and remembering the folder stay the
        // standard ones, which is what this test is about.
        ExportSeams seams = ExportSeams::standard();
        seams.chooseFile = [elsewhere](QWidget*, const QString&, const QString&) {
            return elsewhere + "/mine.csv";
        };
        auto* dialog = new ExportDialog(request(2), seams, nullptr);
        dialog->choose();
        QSignalSpy exported(dialog, &ExportDialog::exported);
        dialog->start();
        QTRY_COMPARE(exported.size(), 1);
        delete dialog;
        // Retried rather than compared once, so the remembered folder may be stored a little after
        // exported arrives.
        QTRY_COMPARE(ExportSeams::standard().folder(), elsewhere);
        auto* next = new ExportDialog(request(2), ExportSeams::standard(), nullptr);
        QCOMPARE(QFileInfo(next->path()).absolutePath(), elsewhere);
        delete next;

        QVERIFY(QDir(elsewhere).removeRecursively());
        QCOMPARE(ExportSeams::standard().folder(), documents);
        // The folders were set through a static call, so they would otherwise stay in force,
        // pointing into a temporary directory that is removed on return.
        Platform::reset();
    }
};

CARVELA_TEST_MAIN(TestExportDialog)
}  // namespace tst_export_dialog
#include "tst_export_dialog.moc"
