// The XLSX export: any table of texts, exact decimals, whole numbers and
// dates, written as a workbook and read back with an independent reader
// (libzip and QXmlStreamReader), gives back every cell: texts without the
// characters XML cannot hold, numbers as the same value, dates as the same
// day, a bold frozen header with the titles. First byte: the decimals of the
// decimal column; then cells split at the byte 0x1F, rows at 0x1E.
#include "core/export/xlsx_writer.h"
#include "fuzz_support.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

constexpr int kColumns = 5;
const QDate kFirstDay(1900, 3, 1);  // from here on, day numbers need no leap-year fix
const QDate kDayZero(1899, 12, 30);

// What a cell's text reads back as: the writer leaves out the control
// characters a workbook cannot hold; a carriage return is kept (escaped).
QString readBack(const QString& text) {
    QString kept = text;
    kept.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    });
    return QString::fromUtf8(kept.toUtf8());  // a lone surrogate becomes U+FFFD
}

mpz_class number(const QByteArray& part) {
    mpz_class value;
    for (const char byte : part) {
        value = value * 256 + static_cast<unsigned char>(byte);
    }
    if (!part.isEmpty() && (part.front() & 0x80)) {
        value = -value;
    }
    return value;
}

const QString& workbookPath() {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("fuzz.xlsx"));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const int decimals = data[0] % 5;
    TableSnapshot table;
    table.title = QStringLiteral("Fuzz");
    table.columns = {{QStringLiteral("Texto"), ColumnKind::Text},
                     {QStringLiteral("Valor"), ColumnKind::Decimal, decimals},
                     {QStringLiteral("Número"), ColumnKind::Integer},
                     {QStringLiteral("Data"), ColumnKind::Date},
                     {QStringLiteral("Mais"), ColumnKind::Text}};
    for (const QByteArray& line : bytes(data + 1, size - 1).split('\x1e')) {
        const QList<QByteArray> parts = line.split('\x1f');
        std::vector<ExportCell> row;
        row.emplace_back(QString::fromUtf8(parts.value(0)));
        // Far beyond any amount, well inside a double's range.
        row.emplace_back(ExportDecimal{number(parts.value(1).left(15))});
        row.emplace_back(qint64(number(parts.value(2).left(6)).get_si()));
        const QByteArray day = parts.value(3).left(3);
        if (day.isEmpty()) {
            row.emplace_back(std::monostate());
        } else {
            // Any day up to the last one a sheet can hold.
            const qint64 days = kFirstDay.daysTo(QDate(9999, 12, 31)) + 1;
            row.emplace_back(kFirstDay.addDays(((number(day).get_si() % days) + days) % days));
        }
        row.emplace_back(QString::fromUtf8(parts.value(4)));
        table.rows.push_back(std::move(row));
    }

    writeXlsx(table, workbookPath());
    const test::XlsxSheet sheet = test::XlsxSheet::read(workbookPath());
    QFile::remove(workbookPath());

    check(sheet.frozenRows == 1, "the header row is frozen");
    check(sheet.name == QStringLiteral("Fuzz"), "the sheet is named by the title");
    for (int c = 0; c < kColumns; ++c) {
        const test::XlsxCell& title = sheet.at(0, c);
        check(title.type == test::XlsxCell::Type::Text &&
                  title.value == table.columns.at(c).title && title.bold,
              "the header holds the titles in bold");
    }
    for (int r = 0; r < int(table.rows.size()); ++r) {
        const auto& row = table.rows.at(size_t(r));
        for (const int c : {0, 4}) {
            const QString expected = readBack(std::get<QString>(row.at(size_t(c))));
            const test::XlsxCell& cell = sheet.at(r + 1, c);
            if (expected.isEmpty()) {
                check(cell.type == test::XlsxCell::Type::Empty, "an empty text leaves no cell");
            } else {
                check(cell.type == test::XlsxCell::Type::Text, "a text is a text cell");
                check(cell.value == expected, "a text reads back as written");
            }
        }
        const test::XlsxCell& decimal = sheet.at(r + 1, 1);
        check(decimal.type == test::XlsxCell::Type::Number, "a decimal is a number cell");
        const QString exact = decimalText(std::get<ExportDecimal>(row.at(1)).unscaled, decimals);
        const double wanted = exact.toDouble();
        const double got = decimal.value.toDouble();
        check(std::fabs(got - wanted) <= std::fabs(wanted) * 1e-15, "a decimal keeps its value");
        // Grouped in thousands, with the column's decimals.
        check(decimal.format ==
                  (decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'))
                                : QStringLiteral("#,##0")),
              "a decimal shows its column's decimals");

        const test::XlsxCell& whole = sheet.at(r + 1, 2);
        check(whole.type == test::XlsxCell::Type::Number &&
                  whole.value.toDouble() == double(std::get<qint64>(row.at(2))),
              "a whole number keeps its value");

        const test::XlsxCell& date = sheet.at(r + 1, 3);
        if (const auto* day = std::get_if<QDate>(&row.at(3))) {
            check(date.type == test::XlsxCell::Type::Number &&
                      date.value.toDouble() == double(kDayZero.daysTo(*day)),
                  "a date is the number of its day");
            check(date.format == QStringLiteral("yyyy-mm-dd"), "a date shows as a date");
        } else {
            check(date.type == test::XlsxCell::Type::Empty, "no date leaves no cell");
        }
    }
    return 0;
}
