#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "ui/finance/statement_pdf.h"
#include "ui/kit/export_seams.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLoggingCategory>
#include <QUrl>
#include <functional>

class QWidget;

namespace carvela {

class FinanceTableModel;

Q_DECLARE_LOGGING_CATEGORY(lcFinancePack)

// What the month-end pack asks of the world; tests answer it.
struct MonthEndPackSeams {
    ExportSeams files;                                                 // where the pack goes
    std::function<QCoro::Task<QUrl>(Session session, Row row)> print;  // a copy's address
    std::function<QCoro::Task<QByteArray>(QUrl url)> fetchCopy;        // the copy itself
    std::function<QDateTime()> now;
};

// The statement as it was read: its rows with their texts on screen.
struct MonthEndPackInput {
    Session session;
    QString start;  // the range the rows were read for
    QString end;
    QString address;  // the address shown for them, or the "all" caption
    QList<Row> rows;
    StatementPdf statement;  // the PDF's content; its header lines follow the pack's own
};

// The statement PDF's content from the table as the screen shows it.
StatementPdf statementContent(const FinanceTableModel& model, const QString& title,
                              const QString& summary);

// Writes a month-end pack into a new folder inside one the user chooses:
// the statement PDF, the printable copy of every document that has one,
// and the index. A window-modal progress dialog counts the copies; its
// cancel stops the remaining fetches, which the index then lists as not
// fetched. Returns the message for the page (empty when the user chose no
// folder, or when `over` went away meanwhile).
QCoro::Task<QString> runMonthEndPack(QWidget* over, MonthEndPackInput input,
                                     MonthEndPackSeams seams);

}  // namespace carvela
