/*
 * Parses CSV text for tests in one pass over the characters, with a flag that tells whether the
 * position lies inside quotes. There, separators and line ends are ordinary text.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace carvela::test {

// Splits RFC 4180 text (quoted fields, doubled quotes, CRLF or LF) into
// records of fields; a final line end closes the last record.
inline QList<QStringList> parseCsv(const QString& text, QChar separator) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // Tells a quoted empty field from no field at all: a text of just two quotes gives one record
    // with one empty field, an empty text gives none.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes inside a quoted field stand for one, and the second is skipped.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Closes a last record without a line end: "a," still yields "a" and an empty field.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
        record << field;
        records << record;
    }
    return records;
}

}  // namespace carvela::test
