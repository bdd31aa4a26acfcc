#pragma once

#include "core/backoffice/row.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace carvela {

// The local day after `now`, moved on past Saturday and Sunday. No holidays
// and no time-of-day cut-off: Friday, Saturday and Sunday give Monday.
QDate nextWorkingDay(const QDateTime& now);

// yyyy-mm-dd, the year padded to four digits.
QString dateText(const QDate& date);

// The loading date a form opens with: the draft's `Data_Origem` when it is a
// date not before today, else nextWorkingDay(now).
QDate initialLoadingDate(const std::optional<Row>& draft, const QDateTime& now);

// The days the loading date may take: today up to 1 January five years on.
struct DateRange {
    QDate first;
    QDate last;
    bool contains(const QDate& day) const { return day >= first && day <= last; }
};
DateRange loadingDateRange(const QDate& today);

// A date typed into the date picker, as yyyy-mm-dd or in the locale's short
// form; nullopt when unreadable or outside the range.
std::optional<QDate> readTypedDate(const QString& text, const DateRange& range,
                                   const QLocale& locale);

}  // namespace carvela
