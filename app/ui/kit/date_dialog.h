#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace carvela {

// The days a date dialog or month calendar offers.
inline const QDate kFirstDay{2000, 1, 1};
inline const QDate kLastDay{2100, 1, 1};

// Asks for a day between kFirstDay and kLastDay, in the language's locale
// and the toolkit's translations for it, with `initial` preselected. Empty
// when the user cancels. The dialog belongs to the window, so a page that
// goes away meanwhile must check itself when the answer comes.
using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget* over, QDate initial,
                                                                   QString language)>;

QCoro::Task<std::optional<QDate>> pickDate(QWidget* over, QDate initial, QString language);

// The same between first and last (the finance pages offer 1900 to 2100).
QCoro::Task<std::optional<QDate>> pickDateBetween(QWidget* over, QDate initial, QString language,
                                                  QDate first, QDate last);

}  // namespace carvela
