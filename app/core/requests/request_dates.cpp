/*
 * Works out the loading date of a request form: the one it opens with, the range it may take and
 * the reading of a typed date. A draft's saved date is kept while it is not past; otherwise the
 * next working day is used. Dates are compared as calendar days, without a time of day.
 */
#include "core/requests/request_dates.h"

#include <QRegularExpression>

namespace carvela {

namespace {

// A date at the start of an answer's text: "2026-03-10" or "2026-03-10T00:00:00".
std::optional<QDate> answerDate(const QString& text) {
    // Only the start is anchored, so a time part after the date is ignored.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2})"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The pattern lets "2026-02-30" through; the calendar check here turns it into nullopt.
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

}  // namespace

QDate nextWorkingDay(const QDateTime& now) {
    QDate day = now.toLocalTime().date().addDays(1);
    while (day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday) {
        day = day.addDays(1);
    }
    return day;
}

QString dateText(const QDate& date) {
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
           QString::number(date.month()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') +
           QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
}

QDate initialLoadingDate(const std::optional<Row>& draft, const QDateTime& now) {
    if (draft) {
        const auto saved = answerDate(draft->value(QStringLiteral("Data_Origem")));
        if (saved && *saved >= now.toLocalTime().date()) {
            return *saved;
        }
    }
    return nextWorkingDay(now);
}

DateRange loadingDateRange(const QDate& today) {
    // For 2026-03-10 the last day is 2031-01-01, which contains() still accepts.
    return {today, QDate(today.year() + 5, 1, 1)};
}

std::optional<QDate> readTypedDate(const QString& text, const DateRange& range,
                                   const QLocale& locale) {
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        // The short form, also with the year written in full.
        QString format = locale.dateFormat(QLocale::ShortFormat);
        date = locale.toDate(trimmed, format);
        // The guard keeps a four-digit year format from being doubled: "dd/MM/yy" becomes
        // "dd/MM/yyyy" for one more try, while "dd/MM/yyyy" is left alone.
        if (!date.isValid() && !format.contains(QLatin1String("yyyy"))) {
            date =
                locale.toDate(trimmed, format.replace(QLatin1String("yy"), QLatin1String("yyyy")));
        }
    }
    if (!date.isValid() || !range.contains(date)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace carvela
