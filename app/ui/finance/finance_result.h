#pragma once

#include <QFont>
#include <QFrame>
#include <QHash>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace carvela {

class FinancePrintColumn;
class FinanceSortModel;
class FinanceTableModel;
class ReadStateStack;

// The finance page's result card, on the kit's reading faces: progress, the
// read error (with a retry button and a way to sign in again), no rows, or
// the rows with their caption, the statement's totals and the print column.
// It lays out the columns for the window's width: the compact layout keeps
// the date, the description and the balance in view, the others on demand.
class FinanceResult : public QFrame {
    Q_OBJECT
public:
    // retry: what the retry button under the read error runs.
    FinanceResult(bool debt, FinanceTableModel* model, FinanceSortModel* sorted,
                  std::function<void()> retry, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    void retranslate(const QString& language, const QString& tableName);

    void showProgress();
    void showFailure(const QString& text);
    void showEmpty();
    // The rows, under a caption.
    void showRows(const QString& caption);
    // The statement's period totals above the rows; empty hides them.
    void setTotals(const QString& text);
    // The document whose copy is being fetched, if any.
    void setPrinting(const std::optional<QString>& document);

    // Lays out the columns for the window's width and the rows' order.
    void arrangeWidths();

signals:
    void printRequested(int answerRow);
    // The columns are laid out for this layout (compact or wide), for the
    // page around the card to follow.
    void arranging(bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void faceChanged();
    // The widest cell of a column, measured once per set of rows: every
    // resize of the compact layout asks, and 20,000 rows take a while.
    int widestCell(int column);
    void measureCells();              // starts again, for new rows or a new font
    void measureSomeCells(int rows);  // the next rows of the columns sized to their cells

    bool m_debt;
    FinanceTableModel* m_model;
    FinanceSortModel* m_sorted;
    ReadStateStack* m_faces = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QLabel* m_caption = nullptr;
    // The compact layout shows the date, the description and the balance;
    // this shows the other columns too.
    QPushButton* m_allColumns = nullptr;
    QLabel* m_totals = nullptr;
    QTableView* m_table = nullptr;
    FinancePrintColumn* m_printColumn = nullptr;
    QHash<int, int> m_widestCells;  // by column, over the rows measured so far
    int m_measuredRows = 0;
    QFont m_widestFont;
    QTimer* m_measuring = nullptr;
    QString m_failure;
    QString m_retryText;
};

}  // namespace carvela
