/*
 * Exports small tables to CSV and XLSX, reads the files back with the test readers and compares
 * the cells with expected texts, types and formats. A shared sample table feeds most of the
 * writer, cancel, disk and job checks, so a change to one of its cells touches several
 * expectations at once. Later tests move outwards from the writers to file names, cancelled and
 * failed writes, full or read-only disks, and finally the job that reports by signals. Checks that
 * depend on the machine, such as a German locale or a small disk, skip when it can't be set up.
 */
#include "core/export/csv_writer.h"
#include "core/export/export_file.h"
#include "core/export/export_job.h"
#include "core/export/xlsx_writer.h"
#include "support/csv_reader.h"
#include "support/small_folder.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <clocale>
#include <cstdio>

namespace tst_export_files {

using namespace carvela;
using carvela::test::XlsxCell;
using carvela::test::XlsxSheet;

namespace {

// Wraps an unscaled integer; the scale lives in the column, not in the value. Under a column with
// 2 decimals, 50 stands for 0.50.
ExportDecimal cents(long value) {
    return ExportDecimal{mpz_class(value)};
}

// Names and texts as they come from outside, negative money and a formula.
TableSnapshot sample() {
    TableSnapshot table;
    // The colon and slash are there for the sheet name, which must come back as "Histórico
    // 202609".
    table.title = QStringLiteral("Histórico: 2026/09");
    // Tests address these columns by position, 0 to 4, so a new column belongs at the end. The 2
    // is the number of decimals of the money column.
    table.columns = {{QStringLiteral("Cliente"), ColumnKind::Text},
                     {QStringLiteral("Qtd"), ColumnKind::Integer},
                     {QStringLiteral("Valor €"), ColumnKind::Decimal, 2},
                     {QStringLiteral("Data"), ColumnKind::Date},
                     {QStringLiteral("Hora"), ColumnKind::DateTime}};
    // The name holds a semicolon, quotes and a line break, so CSV must quote the field and double
    // its quotes. The amount -123456 with 2 decimals is -1234.56.
    table.rows.push_back({QStringLiteral("São João; \"Lda\"\nZürich"), qint64(12), cents(-123456),
                          QDate(2026, 9, 14), QDateTime(QDate(2026, 9, 14), QTime(8, 30))});
    // A text starting with "=" must never become a formula. Both empty values are std::monostate,
    // which has to give an empty field or cell.
    table.rows.push_back({QStringLiteral("=HYPERLINK(\"x\")"), qint64(-3), cents(-5),
                          std::monostate{}, std::monostate{}});
    // "n/d" is a text in a decimal column: the writers must pass it through as text instead of
    // dropping it or failing.
    table.rows.push_back({QStringLiteral("Ölçek 株式会社 🚚"), std::monostate{},
                          QStringLiteral("n/d"), QDate(2026, 12, 15), std::monostate{}});
    // "-12" is text that looks like a number and, unlike the formula, gets no apostrophe in CSV.
    // The null QDate must end up empty, just as std::monostate does.
    table.rows.push_back(
        {QStringLiteral("-12"), qint64(0), cents(1000000000), QDate(), std::monostate{}});
    return table;
}

// Parses with std::from_chars because it ignores the process locale and expects a point. Text that
// doesn't start with a number leaves the result at 0.
double exactDouble(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    double value = 0;
    std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    return value;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields, so no test relies on another having run first.
class TestExportFiles : public QObject {
    Q_OBJECT
private slots:
    void decimalTexts_data() {
        QTest::addColumn<QString>("unscaled");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << "-123456" << 2 << "-1234.56";
        // Fewer digits than decimals: 5 has to be padded to 005 before the point goes in, giving
        // -0.05.
        QTest::newRow("below one") << "-5" << 2 << "-0.05";
        QTest::newRow("zero has no sign") << "0" << 2 << "0.00";
        QTest::newRow("whole") << "42" << 0 << "42";
        QTest::newRow("beyond a double")
            << "123456789012345678901" << 2 << "1234567890123456789.01";
    }
    void decimalTexts() {
        QFETCH(QString, unscaled);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        // The number travels as a string into mpz_class because the 21-digit row fits neither a
        // 64-bit integer nor a double without losing digits.
        QCOMPARE(decimalText(mpz_class(unscaled.toStdString()), decimals), text);
    }

    void csvReadsBackInTheLocalesFormat_data() {
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QChar>("separator");
        // The separator follows from the decimal mark: a decimal comma needs a semicolon between
        // fields. writeCsv is given only the mark, so parsing with the paired separator checks
        // that choice too.
        QTest::newRow("decimal comma") << QChar(',') << QChar(';');
        QTest::newRow("decimal point") << QChar('.') << QChar(',');
    }
    void csvReadsBackInTheLocalesFormat() {
        QFETCH(QChar, mark);
        QFETCH(QChar, separator);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCsv(sample(), buffer, mark);
        const QByteArray bytes = buffer.data();
        // The UTF-8 byte order mark comes first, so that a spreadsheet can tell the encoding.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The sample's own line break is a bare "\n", so a "\r\n" can only come from the writer's
        // row endings.
        QVERIFY(bytes.contains("\r\n"));
        // The three bytes of the mark are cut off, or they would stick to the first header and
        // "Cliente" would not match.
        const auto records = carvela::test::parseCsv(QString::fromUtf8(bytes.mid(3)), separator);
        const auto money = [&](const char* text) {
            return QString::fromLatin1(text).replace(QLatin1Char('.'), mark);
        };
        // The formula gains a leading apostrophe here, while the number -3 and the text "-12" stay
        // bare. Empty values read back as empty strings, and times carry seconds.
        const QList<QStringList> expected = {
            {"Cliente", "Qtd", "Valor €", "Data", "Hora"},
            {"São João; \"Lda\"\nZürich", "12", money("-1234.56"), "2026-09-14",
             "2026-09-14 08:30:00"},
            {"'=HYPERLINK(\"x\")", "-3", money("-0.05"), "", ""},
            {"Ölçek 株式会社 🚚", "", "n/d", "2026-12-15", ""},
            {"-12", "0", money("10000000.00"), "", ""},
        };
        QCOMPARE(records, expected);
    }

    // Cells that only a correct writer gets right: a text holding nothing
    // special but the separator, and decimals whose trailing zeros are part
    // of their scale (two places for money, four for a rate).
    void separatorsAndScalesHold_data() {
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("decimal comma") << QChar(',') << QChar(';');
        QTest::newRow("decimal point") << QChar('.') << QChar(',');
    }
    void separatorsAndScalesHold() {
        QFETCH(QChar, mark);
        QFETCH(QChar, separator);
        TableSnapshot table;
        table.columns = {{QStringLiteral("Rota"), ColumnKind::Text},
                         {QStringLiteral("Valor"), ColumnKind::Decimal, 2},
                         {QStringLiteral("Taxa"), ColumnKind::Decimal, 4}};
        // Built from the current separator, so it is "Porto; Lisboa" in one row and "Porto,
        // Lisboa" in the other. Left unquoted, it would split in two and push the amounts one
        // column to the right.
        const QString route = QStringLiteral("Porto") + separator + QStringLiteral(" Lisboa");
        // 50 at 2 decimals and 5000 at 4 decimals are both one half, so only the scale tells the
        // two cells apart.
        table.rows.push_back({route, cents(50), ExportDecimal{mpz_class(5000)}});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCsv(table, buffer, mark);
        const auto records =
            carvela::test::parseCsv(QString::fromUtf8(buffer.data().mid(3)), separator);
        // value(1) gives an empty list when the row is missing, so the comparison fails instead of
        // the test stopping on a bad index. Row 0 holds the headers.
        QCOMPARE(records.value(1), (QStringList{route, QStringLiteral("0") + mark + "50",
                                                QStringLiteral("0") + mark + "5000"}));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scales.xlsx"));
        writeXlsx(table, path);
        const XlsxSheet sheet = XlsxSheet::read(path);
        QCOMPARE(sheet.at(1, 0).value, route);
        for (const auto& [column, format] :
             {std::pair{1, "#,##0.00"}, std::pair{2, "#,##0.0000"}}) {
            QCOMPARE(sheet.at(1, column).type, XlsxCell::Type::Number);
            // A number cell doesn't keep trailing zeros as part of its value, so both columns read
            // 0.5 and the number format below must carry the scale.
            QCOMPARE(exactDouble(sheet.at(1, column).value), 0.5);
            QCOMPARE(sheet.at(1, column).format, QString::fromLatin1(format));
        }
    }

    void xlsxHoldsTypedCells() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.xlsx"));
        writeXlsx(sample(), path);
        const XlsxSheet sheet = XlsxSheet::read(path);
        // Excel doesn't accept a colon or a slash in a sheet name, so both vanish from the title
        // while the accent and the space stay.
        QCOMPARE(sheet.name, QStringLiteral("Histórico 202609"));
        QCOMPARE(sheet.frozenRows, 1);
        for (int c = 0; c < 5; ++c) {
            QVERIFY(sheet.at(0, c).bold);
            QCOMPARE(sheet.at(0, c).type, XlsxCell::Type::Text);
        }
        QCOMPARE(sheet.at(0, 2).value, QStringLiteral("Valor €"));
        QVERIFY(!sheet.at(1, 0).bold);
        // Widths follow the content: the long name is wider than the number.
        QVERIFY(sheet.widths.value(0) > sheet.widths.value(1));
        // size() counts UTF-16 units, 13 for this text, since the truck takes two of them.
        QVERIFY(sheet.widths.value(0) >= QStringLiteral("Ölçek 株式会社 🚚").size());

        QCOMPARE(sheet.at(1, 0).value, QStringLiteral("São João; \"Lda\"\nZürich"));
        // No apostrophe in a workbook: the text cell type already keeps the formula from being
        // evaluated, so the value stays as it came.
        QCOMPARE(sheet.at(2, 0).value, QStringLiteral("=HYPERLINK(\"x\")"));
        QCOMPARE(sheet.at(2, 0).type, XlsxCell::Type::Text);
        QCOMPARE(sheet.at(3, 0).value, QStringLiteral("Ölçek 株式会社 🚚"));

        QCOMPARE(sheet.at(1, 1).type, XlsxCell::Type::Number);
        QCOMPARE(sheet.at(1, 1).value, QStringLiteral("12"));
        QCOMPARE(sheet.at(2, 1).value, QStringLiteral("-3"));
        QCOMPARE(sheet.at(3, 1).type, XlsxCell::Type::Empty);

        // Money: number cells with two decimals that read as the exact amount.
        for (const auto& [row, amount] :
             {std::pair{1, "-1234.56"}, std::pair{2, "-0.05"}, std::pair{4, "10000000.00"}}) {
            const XlsxCell& cell = sheet.at(row, 2);
            QCOMPARE(cell.type, XlsxCell::Type::Number);
            QCOMPARE(cell.format, QStringLiteral("#,##0.00"));
            // Compared as numbers because the stored digits may be spelled differently, such as
            // 10000000 for 10000000.00.
            QCOMPARE(exactDouble(cell.value), exactDouble(QString::fromLatin1(amount)));
        }
        QCOMPARE(sheet.at(3, 2).type, XlsxCell::Type::Text);  // shown as it came
        QCOMPARE(sheet.at(3, 2).value, QStringLiteral("n/d"));

        // Dates: serial days since 1899-12-30 with a date format.
        const auto serial = [](const QDate& date) {
            // 2026-09-14 gives 46279 and 2026-12-15 gives 46371.
            return QString::number(QDate(1899, 12, 30).daysTo(date));
        };
        QCOMPARE(sheet.at(1, 3).type, XlsxCell::Type::Number);
        // Compared as text, so a pure date must be stored as a whole number with no fraction.
        QCOMPARE(sheet.at(1, 3).value, serial(QDate(2026, 9, 14)));
        QCOMPARE(sheet.at(1, 3).format, QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(sheet.at(3, 3).value, serial(QDate(2026, 12, 15)));
        QCOMPARE(sheet.at(4, 3).type, XlsxCell::Type::Empty);
        // The time is a fraction of a day: 08:30 is 8.5/24, which makes about 46279.354. QCOMPARE
        // allows doubles a tiny relative difference, enough for rounding in the stored digits.
        QCOMPARE(exactDouble(sheet.at(1, 4).value),
                 QDate(1899, 12, 30).daysTo(QDate(2026, 9, 14)) + 8.5 / 24);
        QCOMPARE(sheet.at(1, 4).format, QStringLiteral("yyyy-mm-dd hh:mm"));
    }

    // A workbook reads "_xHHHH_" as the character HHHH: a text that holds
    // such a sequence, and a carriage return, read back as typed.
    void xlsxTextsThatLookEscapedStayAsTyped() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.xlsx"));
        TableSnapshot table;
        table.columns = {{QStringLiteral("Texto"), ColumnKind::Text}};
        // "_x0482" before a carriage return: the library writes the return as
        // "_x000D_", whose underscore would close an escape of the text's own.
        const QStringList texts{"_x0041_", "a_x005F_b", "_X0041_ _x12_ _xZZZZ_",
                                "x\ry",    "__x0041__", "_x0482\rhe"};
        for (const QString& text : texts) {
            table.rows.push_back({text});
        }
        writeXlsx(table, path);
        const XlsxSheet sheet = XlsxSheet::read(path);
        for (int r = 0; r < texts.size(); ++r) {
            // Row 0 is the header, so text r sits in row r + 1.
            QCOMPARE(sheet.at(r + 1, 0).value, texts.at(r));
        }
    }

    // The workbook library is loaded on first use: one that is missing or not
    // the writer says so, rather than crashing on a function it lacks.
    void xlsxLibraryIsCheckedWhenLoaded_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("problem");
        // An empty problem means the library must load and be accepted; the other rows name a
        // piece of text the message must contain.
        QTest::newRow("the writer") << QStringLiteral("xlsxwriter") << 4 << QString();
        QTest::newRow("missing") << QStringLiteral("carvela-no-such-writer") << 1
                                 << QStringLiteral("carvela-no-such-writer");
        // zlib loads without trouble but has no workbook functions, so the message must name the
        // function that wasn't found.
        QTest::newRow("another library")
            << QStringLiteral("z") << 1 << QStringLiteral("workbook_new_opt");
    }
    void xlsxLibraryIsCheckedWhenLoaded() {
        QFETCH(QString, name);
        QFETCH(int, version);
        QFETCH(QString, problem);
        const QString found = xlsxLibraryProblem(name, version);
        if (problem.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found));
        } else {
            QVERIFY2(found.contains(problem), qPrintable(found));
        }
    }

    // The workbook library prints numbers with the C library: under a process
    // locale with a decimal comma the sheet must still hold "-1234.56".
    void xlsxNumbersIgnoreTheProcessLocale() {
        // Holds both the compiled locale and the workbook, and goes away with them at the end of
        // the test.
        QTemporaryDir locales;
        QProcess make;
        make.start(QStringLiteral("localedef"),
                   {"-i", "de_DE", "-f", "UTF-8", locales.filePath("de_DE.UTF-8")});
        // waitForFinished is also false when localedef isn't installed or takes longer than 60
        // seconds.
        if (!make.waitForFinished(60000) || make.exitCode() != 0) {
            QSKIP("localedef cannot make a German locale here");
        }
        const QByteArray previousPath = qgetenv("LOCPATH");
        // Copied into a QByteArray at once, because a later setlocale call may overwrite the
        // string this pointer refers to.
        const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
        // The C library looks in LOCPATH when it loads a locale, so the variable must be set
        // before the setlocale call.
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        char probe[32];
        // A locale that loads is not enough: printing 1.5 as "1,50" proves that the decimal comma
        // is in effect.
        std::snprintf(probe, sizeof probe, "%.2f", 1.5);
        const QString path = locales.filePath(QStringLiteral("out.xlsx"));
        if (german && QByteArray(probe) == "1,50") {
            writeXlsx(sample(), path);
        }
        // Restored before any skip or check below, since those macros return from the test and
        // would leave the German locale active for the tests that follow.
        std::setlocale(LC_NUMERIC, previous.constData());
        qputenv("LOCPATH", previousPath);
        if (!german || QByteArray(probe) != "1,50") {
            QSKIP("the German locale does not load");
        }
        const XlsxSheet sheet = XlsxSheet::read(path);
        // Compared as raw text on purpose, as the stored digits themselves must have a point.
        QCOMPARE(sheet.at(1, 2).value, QStringLiteral("-1234.56"));
        QCOMPARE(sheet.at(1, 4).type, XlsxCell::Type::Number);
        QVERIFY(!sheet.at(1, 4).value.contains(QLatin1Char(',')));
    }

    void fileNamesAreSafe_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("name");
        // Accents are dropped, letters lowered, and the dates that are set are appended with
        // underscores, start before end.
        QTest::newRow("range") << "Histórico" << QDate(2026, 9, 14) << QDate(2026, 12, 15)
                               << "historico_2026-09-14_2026-12-15.xlsx";
        QTest::newRow("no range") << "Preços acordados" << QDate() << QDate()
                                  << "precos_acordados.xlsx";
        QTest::newRow("path and dots")
            << "../../etc/passwd" << QDate(2026, 1, 2) << QDate() << "etc_passwd_2026-01-02.xlsx";
        // None of these characters survives the reduction to plain letters, so a fixed name takes
        // over.
        QTest::newRow("nothing usable") << "株式会社" << QDate() << QDate() << "export.xlsx";
        QTest::newRow("German") << "Offene Beträge" << QDate() << QDate(2026, 3, 1)
                                << "offene_betrage_2026-03-01.xlsx";
    }
    void fileNamesAreSafe() {
        QFETCH(QString, page);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, name);
        QCOMPARE(proposedExportName(page, from, to, ExportFormat::Xlsx), name);
        // Chopping 4 letters removes "xlsx" but keeps the dot: "export.xlsx" becomes "export.csv".
        QCOMPARE(proposedExportName(page, from, to, ExportFormat::Csv),
                 name.chopped(4) + QStringLiteral("csv"));
    }

    // A cancel or a failure leaves no file and keeps the one that was there.
    void stoppedExportsLeaveNothing_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("csv") << ExportFormat::Csv;
        QTest::newRow("xlsx") << ExportFormat::Xlsx;
    }
    void stoppedExportsLeaveNothing() {
        QFETCH(ExportFormat, format);
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh"));
        const QString kept = dir.filePath(QStringLiteral("kept"));
        {
            // The block closes the file, so "before" is on disk before any export runs.
            QFile old(kept);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("before");
        }
        TableSnapshot table = sample();
        for (int i = 0; i < 500; ++i) {
            table.rows.push_back(table.rows.front());
        }
        std::atomic_bool stop{false};
        ExportControl control;
        control.cancelled = &stop;
        // The table has 504 rows and the flag rises once 100 are reported, so the stop lands in
        // the middle of the work. The control only points to the flag, which must outlive every
        // export using it.
        control.progress = [&](qsizetype done) { stop = done >= 100; };
        // Open files: a stopped workbook closes the rows it had streamed aside.
        const auto openFiles = [] {
            // Each entry is one open descriptor of this process. QDir::System also lists links
            // whose target no longer exists, such as a deleted temporary file that is still open.
            return QDir(QStringLiteral("/proc/self/fd"))
                .entryList(QDir::AllEntries | QDir::System)
                .size();
        };
        const auto filesBefore = openFiles();
        for (const QString& path : {fresh, kept}) {
            // The previous path left the flag raised; without the reset the second export could
            // stop before writing a row.
            stop = false;
            QVERIFY_THROWS_EXCEPTION(ExportCancelled,
                                     writeExportFile(table, path, format, ',', control));
        }
        // Hidden files are listed too, so a part file with a leading dot would show up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("kept")});
        QCOMPARE(openFiles(), filesBefore);
        QFile old(kept);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("before"));

        // A folder that does not exist: a failure with its reason.
        try {
            writeExportFile(table, dir.filePath(QStringLiteral("none/out")), format, ',');
            QFAIL("wrote into a missing folder");
        } catch (const ExportFailure& failure) {
            QVERIFY(!failure.message().isEmpty());
        }
        // A finished export replaces the old file.
        writeExportFile(table, kept, format, ',');
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("kept")});
        // The old content was 6 bytes, so this size shows that the new table took its place.
        QVERIFY(QFileInfo(kept).size() > 1000);
    }

    // The user's own disk: full before the first write, full only when the
    // last bytes go out at the commit, or mounted read-only. Each export fails
    // naming its file, leaves nothing under the final name and no part beside
    // it, and keeps the file that was there.
    void diskFaultsFailCleanly_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("fault");
        for (const char* fault : {"full at the first write", "full at the commit", "read-only"}) {
            for (const char* writer : {"csv", "xlsx", "whole file"}) {
                QTest::addRow("%s, %s", writer, fault) << QString(writer) << QString(fault);
            }
        }
    }
    void diskFaultsFailCleanly() {
        QFETCH(QString, writer);
        QFETCH(QString, fault);
        // 256 KiB, less than the 300 KiB that the whole-file writer is given in two of the three
        // faults.
        test::SmallFolder folder(256 * 1024);
        if (!folder.ready()) {
            QSKIP(qPrintable(folder.why()));
        }
        {
            // Written before the fault is set up, as there is no room or no permission afterwards.
            QFile old(folder.filePath(QStringLiteral("kept.out")));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("before");
        }
        TableSnapshot table = sample();
        if (fault == "full at the first write") {
            // 3004 rows are meant to reach the disk while the export is still writing, unlike the
            // four rows of the commit case.
            for (int i = 0; i < 3000; ++i) {
                table.rows.push_back(table.rows.front());
            }
            folder.fill();
        } else if (fault == "full at the commit") {
            folder.fill();  // a small table waits in the write buffer until the commit
        } else {
            QVERIFY(folder.makeReadOnly());
        }
        // Taken after the fault is in place, so anything fill() leaves in the folder counts as
        // already there.
        const QStringList before =
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : {QStringLiteral("fresh.out"), QStringLiteral("kept.out")}) {
            try {
                if (writer == "whole file") {
                    // 100 bytes can wait in a buffer until the commit, while 300 KiB is more than
                    // the whole folder holds.
                    QByteArray bytes(fault == "full at the commit" ? 100 : 300 * 1024, 'x');
                    writeWholeFile(folder.filePath(name), bytes);
                } else {
                    writeExportFile(table, folder.filePath(name),
                                    writer == "csv" ? ExportFormat::Csv : ExportFormat::Xlsx, ',');
                }
                // Reached only when nothing was thrown; QFAIL then returns from the test.
                QFAIL(qPrintable(name + " claimed to be written"));
            } catch (const ExportFailure& failure) {
                QVERIFY2(failure.message().contains(name), qPrintable(failure.message()));
            }
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
        QFile old(folder.filePath(QStringLiteral("kept.out")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("before"));
    }

    void jobReportsProgressAndEnds() {
        QTemporaryDir dir;
        auto table = std::make_shared<TableSnapshot>(sample());
        for (int i = 0; i < 2000; ++i) {
            table->rows.push_back(table->rows.front());
        }
        ExportJob job(table, dir.filePath(QStringLiteral("a.csv")), ExportFormat::Csv,
                      exportLocale("PT"));
        // Both spies are attached before start(), so no early signal is missed.
        QSignalSpy progress(&job, &ExportJob::progress);
        QSignalSpy finished(&job, &ExportJob::finished);
        job.start();
        QVERIFY(job.running());
        // Runs the event loop while it waits, so signals from the job can be delivered.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!job.running());
        // 2004 rows may give at most 110 reports, so progress has to be grouped rather than sent
        // for each row.
        QVERIFY(progress.size() > 10 && progress.size() <= 110);
        // The last report must equal the full row count, or a progress bar would stop short of the
        // end.
        QCOMPARE(progress.back().at(0).value<qsizetype>(), qsizetype(table->rows.size()));
        QVERIFY(QFile::exists(job.path()));

        // Cancelled at once: failed with the flag, no file.
        ExportJob stopped(table, dir.filePath(QStringLiteral("b.xlsx")), ExportFormat::Xlsx,
                          exportLocale("PT"));
        QSignalSpy failed(&stopped, &ExportJob::failed);
        // Cancelling comes before start(), so start() must not clear the request.
        stopped.cancel();
        stopped.start();
        QTRY_COMPARE(failed.size(), 1);
        // The second argument of failed() tells a cancel from a real error.
        QCOMPARE(failed.front().at(1).toBool(), true);
        QVERIFY(!QFile::exists(stopped.path()));
    }
};

// Runs the class without a GUI. The .moc include after it is needed because a Q_OBJECT class
// defined in a .cpp file gets its generated code that way.
CARVELA_TEST_GUILESS_MAIN(TestExportFiles)
}  // namespace tst_export_files
#include "tst_export_files.moc"
