#pragma once

#include "core/requests/request_dates.h"
#include "ui/requests/request_seams.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <optional>

class QWidget;

namespace carvela {

// A modal yes-or-no dialog over the window, in the language's locale.
QCoro::Task<bool> askQuestion(QWidget* over, Question question, QString language);

// The loading-date dialog: a month calendar limited to the range and an
// input for a typed date; an unreadable or out-of-range typed date keeps the
// dialog open with the date error.
QCoro::Task<std::optional<QDate>> pickLoadingDate(QWidget* over, QDate initial, DateRange range,
                                                  QString language);

}  // namespace carvela
