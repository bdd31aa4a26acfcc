#pragma once

#include <QPersistentModelIndex>
#include <QWidget>

#include <optional>

class QTableView;

namespace carvela {

class FinanceSortModel;
class FinanceTableModel;

// The print column: a button per printable row that opens its copy. It stands
// outside the horizontally scrolling rows, beside them, and scrolls with them;
// the rows' scroll bar stands on its right. Buttons exist only for the rows in
// view, so a long statement keeps few widgets.
class FinancePrintColumn : public QWidget {
    Q_OBJECT
public:
    // rows: the table whose rows the column follows.
    FinancePrintColumn(FinanceTableModel* model, FinanceSortModel* sorted, QTableView* rows,
                       QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    void setLanguage(const QString& language);
    // The document whose copy is being fetched: its button spins, the others wait.
    void setPrinting(const std::optional<QString>& document);
    // Whether the rows are on screen; no buttons otherwise.
    void setRowsShown(bool shown);
    // Makes the buttons of the rows in view again.
    void sync();

signals:
    // A row's button was clicked (the row of the answer's model).
    void printRequested(int answerRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FinanceTableModel* m_model;
    FinanceSortModel* m_sorted;
    QTableView* m_rows;
    QTableView* m_view;
    QWidget* m_spacer;
    QString m_language = QStringLiteral("PT");
    std::optional<QString> m_printing;
    bool m_rowsShown = false;
    QList<QPersistentModelIndex> m_buttonIndexes;
};

}  // namespace carvela
