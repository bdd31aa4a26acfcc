/*
 * Takes a page from the rows it shows to an open export dialog. snapshotOf copies the model's
 * cells into a table; textFields and shownMoney help to describe its columns and read its amounts.
 * openExportWhenMade has the table made in place or on a worker thread, and both ways end in
 * openExportDialog, which keeps one dialog per page. A property on the page marks a table being
 * made on the worker and holds off a second one until it is cleared.
 */
#include "ui/kit/export_rows.h"

#include "core/export/export_texts.h"
#include "core/i18n/app_formats.h"
#include "core/platform/off_thread.h"
#include "core/platform/task.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QAbstractItemModel>
#include <QLoggingCategory>
#include <QPointer>
#include <QToolButton>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcExportMaking, "carvela.ui.kit.export.making")

// Marks the page while its table is made: one at a time.
constexpr const char* kMaking = "carvelaExportMaking";

// A new dialog takes the note; an open one keeps its own.
void openWithNote(QWidget* page, ExportRequest request, const ExportSeams& seams,
                  const QString& note) {
    // Looked up before openExportDialog, after which there is always one to find.
    const bool open = page->findChild<ExportDialog*>(QString(), Qt::FindDirectChildrenOnly);
    ExportDialog* dialog = openExportDialog(page, std::move(request), seams);
    if (!open && !note.isEmpty()) {
        dialog->setNote(note);
    }
}

// Parameters are taken by value because the coroutine outlives its caller's arguments. The page
// may go during the wait, which self tells: the table is then dropped and no dialog opens.
QCoro::Task<void> makeThenOpen(QWidget* page, ExportRequest request, MakeExportTable make,
                               ExportSeams seams, QString note) {
    // The rows are those shown at the click, whatever the page reads meanwhile.
    const QPointer<QWidget> self(page);
    page->setProperty(kMaking, true);
    std::shared_ptr<TableSnapshot> table;
    try {
        table = co_await offThread(std::move(make));
    } catch (...) {
        // Left set, the mark would make openExportWhenMade turn away every later export of this
        // page.
        if (self) {
            self->setProperty(kMaking, false);
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    self->setProperty(kMaking, false);
    request.table = std::move(table);
    openWithNote(self, std::move(request), seams, note);
}

}  // namespace

// Cells follow the order of the fields, as the columns do, so cell n of a row belongs to column n.
// The model is read directly, so this must run on the model's thread.
std::shared_ptr<TableSnapshot> snapshotOf(const QAbstractItemModel& shown, const QString& title,
                                          const QList<ExportField>& fields) {
    auto table = std::make_shared<TableSnapshot>();
    table->title = title;
    for (const ExportField& field : fields) {
        table->columns.append({shown.headerData(field.column, Qt::Horizontal).toString(),
                               field.kind, field.decimals});
    }
    const int rows = shown.rowCount();
    table->rows.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<ExportCell> cells;
        cells.reserve(size_t(fields.size()));
        for (const ExportField& field : fields) {
            const QModelIndex index = shown.index(r, field.column);
            if (field.value) {
                cells.push_back(field.value(index));
            } else {
                const QString text = index.data(Qt::DisplayRole).toString();
                cells.push_back(text.isEmpty() ? ExportCell() : ExportCell(text));
            }
        }
        table->rows.push_back(std::move(cells));
    }
    return table;
}

QList<ExportField> textFields(const QAbstractItemModel& shown, const QList<int>& skip) {
    QList<ExportField> fields;
    for (int c = 0; c < shown.columnCount(); ++c) {
        if (!skip.contains(c)) {
            ExportField field;
            field.column = c;
            fields.append(field);
        }
    }
    return fields;
}

// Picks out the digits, the first decimal mark and a minus, and skips the rest, such as grouping
// spaces and the currency. With "," as the mark, "-1 234,56 €" gives the digits 123456, two
// decimals and a minus: -123456 cents. An opening parenthesis counts as a minus too.
ExportCell shownMoney(const QString& shown, const QString& language) {
    const DecimalSymbols symbols = AppFormats(language).decimal();
    QString digits;
    bool negative = false;
    // Stays -1 until the decimal mark is met, then counts the digits after it.
    int decimals = -1;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            if (decimals >= 0) {
                ++decimals;
            }
        } else if (QStringView(shown).mid(i).startsWith(symbols.decimal) && decimals < 0 &&
                   !symbols.decimal.isEmpty()) {
            decimals = 0;
            i += symbols.decimal.size() - 1;
        } else if (c == QLatin1Char('-') || c == QChar(0x2212) || c == QLatin1Char('(') ||
                   QStringView(shown).mid(i).startsWith(symbols.minus)) {
            negative = true;
        }
    }
    // Without a digit, or with more than two decimals, the text is kept rather than rounded:
    // "1,234" has three decimals where "," is the mark.
    if (digits.isEmpty() || decimals > 2) {
        return shown.isEmpty() ? ExportCell() : ExportCell(shown);
    }
    mpz_class cents(digits.toStdString());
    // Brings the number to cents: "5" is multiplied twice, to 500, and "5,5" once, from 55 to 550.
    for (int d = std::max(decimals, 0); d < 2; ++d) {
        cents *= 10;
    }
    return ExportDecimal{negative ? mpz_class(-cents) : cents};
}

ExportDialog* openExportDialog(QWidget* page, ExportRequest request, const ExportSeams& seams) {
    // When one is open, the new request is dropped and the open dialog keeps its own rows.
    if (auto* open = page->findChild<ExportDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new ExportDialog(std::move(request), seams, page);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

bool exportBeingMade(const QWidget* page) {
    return page->property(kMaking).toBool();
}

void openExportWhenMade(QWidget* page, ExportRequest request, qsizetype rows, MakeExportTable make,
                        const ExportSeams& seams, const QString& note) {
    if (exportBeingMade(page)) {
        return;
    }
    if (rows <= kExportInPlaceRows) {
        request.table = make();
        openWithNote(page, std::move(request), seams, note);
        return;
    }
    startTask(page, makeThenOpen(page, std::move(request), std::move(make), seams, note),
              lcExportMaking());
}

QToolButton* exportButton(QWidget* parent, const QString& language) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("export"));
    button->setIcon(lineIcon(LineIcon::Download, themeColour(QStringLiteral("primary"))));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    retranslateExportButton(button, language);
    return button;
}

// Apart from exportButton, so that a button already shown can change language. The accessible name
// speaks for a button that has only an icon.
void retranslateExportButton(QToolButton* button, const QString& language) {
    const QString text = ExportTexts(language)["export"];
    button->setToolTip(text);
    button->setAccessibleName(text);
}

}  // namespace carvela
