#pragma once

#include "ui/kit/cut_text.h"
#include "ui/kit/icons.h"

#include <QList>
#include <QMetaType>
#include <utility>

namespace carvela {

// What a card shows, read from its model under these roles. Every text is
// outside data and drawn as plain text.
enum CardRole {
    CardTitleRole = Qt::UserRole + 0x200,  // QString: the large first line
    CardChipRole,                          // QString: a chip at the title's right ("": none)
    CardLinesRole,                         // QList<CardLine>: the lines under the title
    CardAsideRole,    // QStringList: a small text above a strong one, at the right
    CardButtonsRole,  // QList<CardButton>: small icon buttons, bottom right
};

// One line of a card: a text, or a route from one place to another; a
// place shows its country's flag before it when it has one.
struct CardLine {
    enum class Weight { Normal, Strong, Muted };
    QString text;
    QString country;
    Weight weight = Weight::Normal;
    bool route = false;  // text → to
    QString to;
    QString toCountry;

    static CardLine of(QString text, Weight weight = Weight::Normal, QString country = {}) {
        CardLine line;
        line.text = std::move(text);
        line.weight = weight;
        line.country = std::move(country);
        return line;
    }
    // Two places with an arrow between them; flags only when a country is given.
    static CardLine between(QString from, QString fromCountry, QString to, QString toCountry,
                            Weight weight = Weight::Strong) {
        CardLine line = of(std::move(from), weight, std::move(fromCountry));
        line.route = true;
        line.to = std::move(to);
        line.toCountry = std::move(toCountry);
        return line;
    }
};

// A button painted on a card (or in a table's cell) and hit-tested by the
// delegate; `action` is what its owner is told. Its name is its tool tip.
struct CardButton {
    int action = 0;
    LineIcon icon = LineIcon::Chevron;
    QString name;
    bool enabled = true;
};

// Paints a row as a card from the roles above: no widget per row, so a
// long list costs only the rows in sight. A cell that gives buttons and no
// title or lines is drawn as the buttons alone, so a table's action column
// uses the same delegate. Clicks on an enabled button are reported by
// buttonClicked (the owner also binds keys to the actions, see AdaptiveList).
class CardDelegate : public CutTextDelegate {
    Q_OBJECT
public:
    static constexpr int kButton = 28;  // a button's side

    explicit CardDelegate(QObject* parent = nullptr);

    // Every card is as tall as `lines` lines under its title: one height for
    // all, so that a view with uniform item sizes lays out thousands at once.
    // 0 (the default): each card as tall as its own lines.
    void setLineSlots(int lines) { m_slots = lines; }
    // A chevron at the right, for a card that opens something as a whole.
    void setChevron(bool shown) { m_chevron = shown; }
    // Space left below each card.
    void setGap(int gap) { m_gap = gap; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the button `which` of the item sits inside the item's rectangle.
    QRect buttonRect(const QRect& item, const QModelIndex& index, int which) const;

    // Whether the last click released on a button (the view still reports it
    // as the row's click); asking forgets it.
    bool takeButtonRelease() { return std::exchange(m_releasedOnButton, false); }

signals:
    void buttonClicked(const QModelIndex& index, int action);

private:
    int buttonAt(const QRect& item, const QModelIndex& index, const QPoint& at) const;
    bool buttonsOnly(const QModelIndex& index) const;

    int m_slots = 0;
    int m_gap = 8;
    bool m_chevron = false;
    bool m_releasedOnButton = false;
};

}  // namespace carvela

Q_DECLARE_METATYPE(carvela::CardLine)
Q_DECLARE_METATYPE(carvela::CardButton)
