#include "core/export/export_locale.h"

#include "core/i18n/app_formats.h"
#include "core/i18n/languages.h"

#include <QLocale>

namespace carvela {

namespace {

// Literal text in a format code: quoted, a quote inside doubled is not
// allowed, so it is dropped.
QByteArray quoted(QString text) {
    text.remove(QLatin1Char('"'));
    return text.isEmpty() ? QByteArray() : '"' + text.toUtf8() + '"';
}

// The euro pattern of a sign around the number code.
QByteArray moneySection(const AppFormats& formats, bool negative) {
    const QString sample = formats.euros(123456, negative);
    const QString digits = formats.cents(123456);
    const qsizetype at = sample.indexOf(digits);
    if (at < 0) {
        return negative ? QByteArray("-#,##0.00") : QByteArray("#,##0.00");
    }
    return quoted(sample.left(at)) + "#,##0.00" + quoted(sample.mid(at + digits.size()));
}

// A Qt date pattern in the spreadsheet's code, with a four-digit year.
QByteArray sheetDate(const QString& pattern) {
    QByteArray code;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) {
            ++run;
        }
        if (c == QLatin1Char('d')) {
            code += run >= 2 ? "dd" : "d";
        } else if (c == QLatin1Char('M')) {
            code += run >= 2 ? "mm" : "m";
        } else if (c == QLatin1Char('y')) {
            code += "yyyy";
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            // A weekday or a quoted word has no place in a short date.
            return QByteArray("yyyy-mm-dd");
        } else {
            code += QByteArray(run, c.toLatin1() ? c.toLatin1() : ' ');
        }
        i += run;
    }
    return code;
}

}  // namespace

ExportLocale exportLocale(const QString& language) {
    const AppFormats formats(language);
    ExportLocale locale;
    const QString mark = formats.decimal().decimal;
    locale.decimalMark = mark.isEmpty() ? QLatin1Char('.') : mark.front();
    locale.sheet.money = moneySection(formats, false) + ';' + moneySection(formats, true);
    const QLocale held = localeOfCode(languageCode(language));
    locale.sheet.date = sheetDate(held.dateFormat(QLocale::ShortFormat));
    locale.sheet.dateTime = locale.sheet.date + " hh:mm";
    return locale;
}

QByteArray sheetDecimalFormat(int decimals) {
    return decimals > 0 ? "#,##0." + QByteArray(qMin(decimals, 30), '0') : QByteArray("#,##0");
}

}  // namespace carvela
