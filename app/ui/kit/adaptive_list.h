#pragma once

#include <QHash>
#include <QStackedWidget>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QListView;
class QModelIndex;
class QTableView;

namespace carvela {

// One list shown three ways, chosen by its own width: a centred text when
// the model has no rows, a table from `tableFrom()` pixels, cards below it.
// Both views share the model and follow the keyboard's row (followCurrentRow);
// Tab leaves them, arrows move in them and Enter reports `activated`. Cards
// drawn by a CardDelegate report their buttons through `buttonTriggered`, as
// do the keys bound to the buttons' actions (bindKey), so every painted button
// can be reached from the keyboard.
class AdaptiveList : public QStackedWidget {
    Q_OBJECT
public:
    enum class Face { Empty, Table, Cards };
    // The width from which the pages show their lists as tables.
    static constexpr int kTableFrom = 700;

    // name: the automation keys, "<name>-list", "-table", "-cards", "-empty".
    AdaptiveList(const QString& name, QAbstractItemModel* model, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    QListView* cards() const { return m_cards; }
    QLabel* emptyLabel() const { return m_empty; }

    void setTableFrom(int width);
    int tableFrom() const { return m_tableFrom; }
    // The cards' painter; a CardDelegate's buttons are forwarded. `uniform`:
    // every card is as tall as the first, so a long list is laid out at once.
    void setCardDelegate(QAbstractItemDelegate* delegate, bool uniform = true);
    // A table column's painter; a CardDelegate's buttons are forwarded.
    void setColumnDelegate(int column, QAbstractItemDelegate* delegate);
    // The model's column the cards show (0 unless told).
    void setCardColumn(int column);
    void setEmptyText(const QString& text);
    // Both views carry the name (a page names its list by its title).
    void setListName(const QString& name);
    // `key` on the keyboard's row triggers that row's enabled button with `action`.
    void bindKey(int key, int action);

    Face face() const { return m_face; }
    // The view shown (the table or the cards), null while empty.
    QAbstractItemView* view() const;

    // Chooses the face again, after the model or the width changed; called
    // by itself on resizes and on the model's resets and row changes.
    void arrange();

signals:
    void faceChanged(carvela::AdaptiveList::Face face);
    void activated(const QModelIndex& index);
    void clicked(const QModelIndex& index);
    void buttonTriggered(const QModelIndex& index, int action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forwardButtons(QAbstractItemDelegate* delegate);
    bool trigger(const QModelIndex& index, int action);

    QAbstractItemModel* m_model;
    QLabel* m_empty;
    QTableView* m_table;
    QListView* m_cards;
    int m_tableFrom = kTableFrom;
    Face m_face = Face::Empty;
    QHash<int, int> m_keys;  // key → action
};

}  // namespace carvela
