#pragma once

#include "core/backoffice/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace carvela {

// The proposed start of the range: the statement goes back three months, the
// documents owed two years, to today's day or the month's last day.
QDate financeStart(const QDate& today, bool debt);

// A date text as the page holds it (yyyy-MM-dd); empty when it does not read.
std::optional<QDate> financeDate(const QString& text);

// The date part of a date value: trimmed and cut before the first "T" or space.
QString financeDateCell(const QString& value);

// One column of the finance table.
struct FinanceColumn {
    enum class Kind { Text, Date, Amount };
    QString key;    // caption key in FinanceTexts ("running" has its own caption)
    QString field;  // the row field shown
    int width;      // base width in logical pixels
    Kind kind;
};

// The columns of a variant, left to right (the print column is not one of them).
const QList<FinanceColumn>& financeColumns(bool debt);

// What the finance page shows, brought up to date in one place.
struct FinancePageState {
    QString start;                          // isoDate text of the range's start
    QString end;                            // isoDate text of the range's end
    QList<Row> rows;                        // the list shown
    QList<Row> addresses;                   // entries of the address selector
    QString address = QStringLiteral("%");  // selected address code, "%" for all
    std::optional<QString> error;           // text key shown instead of the list ("dates", "error")
    std::optional<QString> printing;        // Documento of the copy being fetched
    bool loading = false;
    bool addressesFailed = false;
    bool addressDropped = false;  // the chosen address was no longer offered
    quint64 generation = 0;       // list requests started

    static FinancePageState initial(const QDate& today, bool debt);

    // Takes the entries of the address selector. A chosen code that is no
    // longer among them falls back to all addresses, so that what is sent is
    // what the selector shows; addressDropped then says so.
    void takeAddresses(QList<Row> offered);
    // The user chose an address ("%" for all, also when the choice is empty).
    void chooseAddress(const QString& code);

    // The range to request, or empty after setting the error "dates" when a
    // date does not read or the start lies after the end.
    std::optional<std::pair<QDate, QDate>> checkedRange();
};

}  // namespace carvela
