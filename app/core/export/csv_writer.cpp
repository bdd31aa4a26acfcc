/*
 * Turns a table snapshot into CSV bytes on an open device. writeCsv builds each line as text, with
 * cellText rendering a typed cell and appendField guarding and quoting the result, and gathers the
 * UTF-8 in a buffer that put hands over in blocks. The decimal mark picks the separator, so the
 * two never collide. A refused write and a cancel both leave by exception, with earlier blocks
 * already on the device; discarding them is the caller's part.
 */
#include "core/export/csv_writer.h"

#include <QIODevice>

namespace carvela {

namespace {

constexpr qsizetype kFlushBytes = 1 << 16;

// A text starting like a formula ("=", "+", "-", "@", tab, CR) would be run
// by the spreadsheet that opens the file; a leading apostrophe keeps it text.
// Plain numbers in text columns ("-12") stay as they are.
bool looksLikeFormula(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('@') || first == QLatin1Char('\t') ||
        first == QLatin1Char('\r')) {
        return true;
    }
    if (first == QLatin1Char('+') || first == QLatin1Char('-')) {
        bool number = false;
        text.toDouble(&number);
        return !number;
    }
    return false;
}

void appendField(QString& line, const QString& text, QChar separator, bool fromText = true) {
    // The apostrophe goes on before the quoting test, so it ends up inside the quotes: =A1,B1 with
    // separator ',' becomes "'=A1,B1". Numbers and dates come with fromText false, which leaves a
    // negative amount bare.
    const QString safe = fromText && looksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    const bool quote = safe.contains(separator) || safe.contains(QLatin1Char('"')) ||
                       safe.contains(QLatin1Char('\n')) || safe.contains(QLatin1Char('\r'));
    if (!quote) {
        line += safe;
        return;
    }
    line += QLatin1Char('"');
    for (QChar c : safe) {
        // A quote inside a quoted field is doubled: a"b is written as "a""b".
        if (c == QLatin1Char('"')) {
            line += QLatin1Char('"');
        }
        line += c;
    }
    line += QLatin1Char('"');
}

QString cellText(const ExportCell& cell, const ExportColumn& column, QChar mark) {
    return std::visit(
        [&](const auto& value) -> QString {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, QString>) {
                return value;
            } else if constexpr (std::is_same_v<T, qint64>) {
                return QString::number(value);
            } else if constexpr (std::is_same_v<T, ExportDecimal>) {
                return decimalText(value.unscaled, column.decimals, mark);
            } else if constexpr (std::is_same_v<T, QDate>) {
                return value.toString(Qt::ISODate);
            } else {
                return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
        },
        cell);
}

void put(QIODevice& out, const QByteArray& bytes) {
    // A short write counts as a failure too, not only the -1 of an error.
    if (out.write(bytes) != bytes.size()) {
        throw ExportFailure(out.errorString());
    }
}

}  // namespace

QChar csvSeparator(QChar decimalMark) {
    return decimalMark == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

void writeCsv(const TableSnapshot& table, QIODevice& out, QChar decimalMark,
              const ExportControl& control) {
    const QChar separator = csvSeparator(decimalMark);
    QByteArray buffer("\xEF\xBB\xBF");
    QString line;
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        if (c > 0) {
            line += separator;
        }
        appendField(line, table.columns.at(c).title, separator);
    }
    line += QLatin1String("\r\n");
    buffer += line.toUtf8();
    for (qsizetype r = 0; r < qsizetype(table.rows.size()); ++r) {
        control.step(r);
        const auto& row = table.rows.at(size_t(r));
        line.clear();
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            if (c > 0) {
                line += separator;
            }
            // A row shorter than the columns still gets its separators, so each line has the same
            // number of fields.
            if (size_t(c) < row.size()) {
                const ExportCell& cell = row.at(size_t(c));
                appendField(line, cellText(cell, table.columns.at(c), decimalMark), separator,
                            std::holds_alternative<QString>(cell));
            }
        }
        line += QLatin1String("\r\n");
        buffer += line.toUtf8();
        if (buffer.size() >= kFlushBytes) {
            put(out, buffer);
            buffer.clear();
        }
    }
    put(out, buffer);
    // Reports the full count and gives a cancel its last chance before the caller commits the
    // file.
    control.step(qsizetype(table.rows.size()));
}

}  // namespace carvela
