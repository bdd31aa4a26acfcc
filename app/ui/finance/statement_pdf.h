#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace carvela {

// What the statement PDF shows: a header, then the screen's columns with
// their texts as the table shows them, on as many A4 pages as they need.
struct StatementPdf {
    QString title;                          // "Conta corrente"
    QList<QPair<QString, QString>> header;  // caption and value lines under the title
    QString summary;                        // "EUR · 12 movimentos"
    QStringList captions;                   // column captions
    QList<int> baseWidths;                  // the screen's widths, scaled to the page
    QList<bool> rightAligned;               // amount columns
    QList<QStringList> cells;               // rows of cell texts
    QList<bool> bold;                       // balance lines, per row
};

// Writes the statement as an A4 PDF with "page/pages" at the foot of every
// page; false (with the reason) when the file could not be written.
bool writeStatementPdf(const QString& path, const StatementPdf& content, QString* error = nullptr);

}  // namespace carvela
