#pragma once

#include "core/export/table_snapshot.h"
#include "ui/kit/export_dialog.h"

#include <QList>
#include <functional>
#include <memory>

class QAbstractItemModel;
class QModelIndex;
class QToolButton;

namespace carvela {

// One exported column: a column of the model the view shows, its kind, and
// how a cell reads (the shown text when `value` is empty). The title is the
// model's header.
struct ExportField {
    int column = 0;
    ColumnKind kind = ColumnKind::Text;
    int decimals = 0;
    std::function<ExportCell(const QModelIndex& shown)> value;
};

// The rows of `shown` (the model the view shows: its filters and its order)
// with the fields' columns.
std::shared_ptr<TableSnapshot> snapshotOf(const QAbstractItemModel& shown, const QString& title,
                                          const QList<ExportField>& fields);

// The fields of every column of `shown` but those in `skip`, as text.
QList<ExportField> textFields(const QAbstractItemModel& shown, const QList<int>& skip = {});

// An amount as a page shows it in a language's money format ("-1 234,56 €"):
// its exact cents, or the text when it does not read as one.
ExportCell shownMoney(const QString& shown, const QString& language);

// Opens the export dialog over a page (one at a time: a second call raises
// the open one).
ExportDialog* openExportDialog(QWidget* page, ExportRequest request, const ExportSeams& seams);

// Up to this many rows, the table to export is made at once; more are made
// on a worker thread, so that the window keeps drawing meanwhile.
inline constexpr qsizetype kExportInPlaceRows = 2000;
using MakeExportTable = std::function<std::shared_ptr<TableSnapshot>()>;

// Opens the export dialog over a page with the table `make` makes of its
// `rows` rows: at once, or made off the window's thread first when there are
// more than kExportInPlaceRows. `make` must own copies of what it reads (the
// page may change or go meanwhile). One table made at a time per page: a call
// while one is being made does nothing. `note`: the dialog's line above the
// file, where the page has more to say.
void openExportWhenMade(QWidget* page, ExportRequest request, qsizetype rows, MakeExportTable make,
                        const ExportSeams& seams, const QString& note = {});
// Whether a table to export is being made for the page.
bool exportBeingMade(const QWidget* page);

// The title bar's export action, with its tool tip in the language.
QToolButton* exportButton(QWidget* parent, const QString& language);
void retranslateExportButton(QToolButton* button, const QString& language);

}  // namespace carvela
