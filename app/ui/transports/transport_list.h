#pragma once

#include "ui/kit/adaptive_list.h"

namespace carvela {

class TransportTableModel;

// The transports shown, as the kit's list: the empty text, a table from
// kTableWidth, or the kit's painted cards below it. A row opened by click,
// Enter, its view button or the agenda's selection box is told by opened().
class TransportList : public AdaptiveList {
    Q_OBJECT
public:
    // Tables need this width; narrower lists show cards.
    static constexpr int kTableWidth = AdaptiveList::kTableFrom;

    // In the agenda a selection box leads each row of the table.
    TransportList(TransportTableModel* model, bool agenda, QWidget* parent = nullptr);

    TransportTableModel* model() const { return m_model; }
    bool showsTable() const { return face() == Face::Table; }

    // The empty text, and the name the views are read by.
    void setTexts(const QString& empty, const QString& name);
    void fitColumns();

signals:
    void opened(int shownRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TransportTableModel* m_model;
};

}  // namespace carvela
