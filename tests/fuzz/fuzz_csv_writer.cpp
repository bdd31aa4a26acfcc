// The CSV export: any table of texts and exact decimals, written in either
// locale's format and read back with an independent RFC 4180 reader, gives
// back every cell (a text that looks like a formula with its apostrophe),
// each row with as many fields as the table has columns. First byte: the
// decimal mark and the decimals of the number column; then cells split at
// the byte 0x1F, rows at 0x1E.
#include "core/export/csv_writer.h"
#include "fuzz_support.h"
#include "support/csv_reader.h"

#include <QBuffer>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

constexpr int kColumns = 3;

// What a spreadsheet would run; the writer keeps it text with an apostrophe.
bool looksLikeFormula(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    if (first == '=' || first == '@' || first == '\t' || first == '\r') {
        return true;
    }
    if (first == '+' || first == '-') {
        bool number = false;
        text.toDouble(&number);
        return !number;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QChar mark = (data[0] & 1) ? QLatin1Char(',') : QLatin1Char('.');
    const int decimals = (data[0] >> 1) % 5;
    TableSnapshot table;
    table.columns = {{QStringLiteral("Texto"), ColumnKind::Text},
                     {QStringLiteral("Valor"), ColumnKind::Decimal, decimals},
                     {QStringLiteral("Mais"), ColumnKind::Text}};
    QList<QStringList> expected = {{"Texto", "Valor", "Mais"}};
    for (const QByteArray& line : bytes(data + 1, size - 1).split('\x1e')) {
        const QList<QByteArray> parts = line.split('\x1f');
        std::vector<ExportCell> row;
        QStringList fields;
        for (int c = 0; c < kColumns; ++c) {
            const QByteArray part = parts.value(c);
            if (c == 1) {
                // The number column: the bytes as a signed whole count of units.
                mpz_class unscaled;
                for (const char byte : part) {
                    unscaled = unscaled * 256 + static_cast<unsigned char>(byte);
                }
                if (!part.isEmpty() && (part.front() & 0x80)) {
                    unscaled = -unscaled;
                }
                row.emplace_back(ExportDecimal{unscaled});
                QString text = decimalText(unscaled, decimals, mark);
                fields << text;
                continue;
            }
            const QString text = QString::fromUtf8(part);
            row.emplace_back(text);
            fields << (looksLikeFormula(text) ? QLatin1Char('\'') + text : text);
        }
        table.rows.push_back(std::move(row));
        expected << fields;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCsv(table, buffer, mark);
    const QByteArray written = buffer.data();
    check(written.startsWith("\xEF\xBB\xBF"), "the file starts with the byte-order mark");
    const QList<QStringList> records =
        test::parseCsv(QString::fromUtf8(written.mid(3)), csvSeparator(mark));
    check(records.size() == expected.size(), "one record per row and the header");
    for (qsizetype r = 0; r < records.size(); ++r) {
        check(records.at(r).size() == kColumns, "every record has one field per column");
        check(records.at(r) == expected.at(r), "every field reads back as written");
    }
    return 0;
}
