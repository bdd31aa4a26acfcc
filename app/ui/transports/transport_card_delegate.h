#pragma once

#include "ui/kit/cut_text.h"

namespace carvela {

class TransportTableModel;

// Paints one transport as a card for narrow windows: number, status, guide
// and a chevron; a divider; the route; the cargo; the vehicle.
class TransportCardDelegate : public CutTextDelegate {
    Q_OBJECT
public:
    static constexpr int kGap = 8;

    explicit TransportCardDelegate(const TransportTableModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the chevron sits in a card's rectangle.
    static QRect chevronRect(const QRect& card);

private:
    const TransportTableModel* m_model;
};

}  // namespace carvela
