#pragma once

#include "support/csv_reader.h"
#include "support/xlsx_reader.h"

#include <QAbstractItemModel>
#include <QFile>
#include <charconv>

namespace carvela::test {

// A number format that writes a date (its day part: "dd/mm/yyyy", "yyyy-mm-dd").
inline bool isDateFormat(const QString& format) {
    return format.contains(QLatin1String("yy")) && format.contains(QLatin1Char('d'));
}

// The decimals a number format writes: the zeros after its first '.'
// ("#,##0.000" 3; "\"€\"#,##0.00;..." 2); 0 for none.
inline int formatDecimals(const QString& format) {
    const qsizetype point = format.indexOf(QLatin1String("0."));
    if (point < 0) {
        return 0;
    }
    int places = 0;
    for (qsizetype i = point + 2; i < format.size() && format.at(i) == QLatin1Char('0'); ++i) {
        ++places;
    }
    return places;
}

// An export read back as texts: CSV fields as written; XLSX numbers with the
// decimals of their format and '.' (no grouping), date cells as ISO dates.
inline QList<QStringList> readExport(const QString& path, QChar csvSeparator = QLatin1Char(';')) {
    if (path.endsWith(QLatin1String(".csv"))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QByteArray bytes = file.readAll();
        if (!bytes.startsWith("\xEF\xBB\xBF")) {
            return {{QStringLiteral("no byte-order mark")}};
        }
        return parseCsv(QString::fromUtf8(bytes.mid(3)), csvSeparator);
    }
    const XlsxSheet sheet = XlsxSheet::read(path);
    QList<QStringList> rows;
    for (const auto& cells : sheet.rows) {
        QStringList texts;
        for (const XlsxCell& cell : cells) {
            if (cell.type != XlsxCell::Type::Number) {
                texts << cell.value;
                continue;
            }
            const QByteArray raw = cell.value.toLatin1();
            double value = 0;
            std::from_chars(raw.constData(), raw.constData() + raw.size(), value);
            if (isDateFormat(cell.format)) {
                texts << QDate(1899, 12, 30).addDays(qint64(value)).toString(Qt::ISODate);
            } else if (const int places = formatDecimals(cell.format); places > 0) {
                texts << QString::number(value, 'f', places);
            } else {
                texts << cell.value;
            }
        }
        rows << texts;
    }
    return rows;
}

// What a view shows: the header and the display texts of its model, in order.
inline QList<QStringList> shownRows(const QAbstractItemModel& model, const QList<int>& skip = {}) {
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < model.columnCount(); ++c) {
        if (!skip.contains(c)) {
            header << model.headerData(c, Qt::Horizontal).toString();
        }
    }
    rows << header;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < model.columnCount(); ++c) {
            if (!skip.contains(c)) {
                texts << model.index(r, c).data().toString();
            }
        }
        rows << texts;
    }
    return rows;
}

// An amount as a screen shows it, as a plain decimal: grouping and currency
// dropped, the locale's mark made '.', any minus sign '-'.
inline QString plainAmount(const QString& shown, QChar mark) {
    QString out;
    for (QChar c : shown) {
        if (c.isDigit()) {
            out += c;
        } else if (c == mark) {
            out += QLatin1Char('.');
        } else if (c == QLatin1Char('-') || c == QChar(0x2212)) {
            out += QLatin1Char('-');
        }
    }
    return out;
}

}  // namespace carvela::test
