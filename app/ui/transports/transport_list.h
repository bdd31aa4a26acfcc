#pragma once

#include <QStackedWidget>

class QLabel;
class QListView;
class QModelIndex;
class QTableView;

namespace carvela {

class TransportTableModel;

// The transports shown: the empty text, a table from kTableWidth, or cards
// below it. A row opened by click, Enter or the agenda's selection box is
// told by opened().
class TransportList : public QStackedWidget {
    Q_OBJECT
public:
    // Tables need this width; narrower lists show cards.
    static constexpr int kTableWidth = 700;

    // In the agenda a selection box leads each row of the table.
    TransportList(TransportTableModel* model, bool agenda, QWidget* parent = nullptr);

    TransportTableModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    QListView* cards() const { return m_cards; }
    bool showsTable() const;

    // The empty text, and the name the views are read by.
    void setTexts(const QString& empty, const QString& name);
    // Empty text, table or cards, by the rows and the width.
    void arrange();
    void fitColumns();

signals:
    void opened(int shownRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clickIndex(const QModelIndex& index);
    void openIndex(const QModelIndex& index);

    TransportTableModel* m_model;
    QLabel* m_empty;
    QTableView* m_table;
    QListView* m_cards;
};

}  // namespace carvela
