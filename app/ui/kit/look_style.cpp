/*
 * Draws the controls in the theme's colours on top of Qt's Fusion style. Pages describe a widget
 * by dynamic properties that hold roles, looks and colour names; the drawing methods look the
 * names up in the current theme at each paint, while paintAgain turns them into palettes and
 * pixmaps, which Qt stores and which must be made again when the theme changes. polish runs
 * paintAgain on a widget and then sets up its kind. The sizes, the sub-control rectangles and the
 * painting share their margins, so they have to change together. What is not handled here falls
 * through to QProxyStyle.
 */
#include "ui/kit/look_style.h"
#include "ui/kit/theme.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextCharFormat>
#include <QTextEdit>

namespace carvela {

namespace {

constexpr int kFieldHeight = 42;  // a field's text, 6 pixels above and below, its border
constexpr int kEntryHeight = 30;  // an entry of an open drop-down list

// Turns a property that holds a colour name into the theme's colour of that name. When the theme
// gives no valid colour the result is `otherwise`, itself invalid unless the caller passes one, so
// callers can test isValid() to skip a line or border.
QColor named(const QVariant& name, const QColor& otherwise = {}) {
    const QColor colour = themeColour(name.toString());
    return colour.isValid() ? colour : otherwise;
}

// The "role" property is the kind of a button or label, such as "filled" or "fieldLabel"; a null
// widget or an unset role gives an empty string, which matches no kind.
QString roleOf(const QWidget* widget) {
    return widget ? widget->property("role").toString() : QString();
}

// The look of a read-only line edit, taken from the field itself or from the nearest ancestor that
// sets kReadOnly, so one property on a form covers its fields. An editable field, another kind of
// widget or null gives an empty string, which callers take as the normal look.
QString readOnlyLook(const QWidget* widget) {
    const auto* field = qobject_cast<const QLineEdit*>(widget);
    if (!field || !field->isReadOnly()) {
        return {};
    }
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (const QVariant look = at->property(LookStyle::kReadOnly); look.isValid()) {
            return look.toString();
        }
    }
    return {};
}

// A container's look for what can no longer change (see kReadOnly).
QString lockedLook(const QWidget* widget) {
    // The same walk as in readOnlyLook, without its test for a read-only line edit, so that it
    // serves buttons too. The nearest widget with the property decides, even against a different
    // value further up.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (const QVariant look = at->property(LookStyle::kReadOnly); look.isValid()) {
            return look.toString();
        }
    }
    return {};
}

// A button that can no longer be pressed in a form that shows its values as
// values: its caption is the value, without a panel.
bool lockedValue(const QWidget* widget, const QStyleOption* option) {
    // Both the panel and the label of a button ask this, so that the two agree: the panel is left
    // out exactly when the label is drawn as a value. Only the "plain" look counts; under "page" a
    // disabled button keeps its panel.
    return qobject_cast<const QPushButton*>(widget) && !(option->state & QStyle::State_Enabled) &&
           lockedLook(widget) == QLatin1String("plain");
}

// Only the multi-line editors, which draw their border as a frame; a QLineEdit comes through
// PE_PanelLineEdit instead. Two casts are needed because QPlainTextEdit does not derive from
// QTextEdit. Null gives false, so a true result also means that the widget may be used.
bool isField(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// A field: the surface, rounded, with a line of the field colour or, while
// it has the keyboard, a ring of the focus colour.
void paintField(QPainter* painter, const QRectF& area, bool focus, bool enabled) {
    // The pen is centred on the outline, so the outline moves in by half the pen's width and the
    // stroke stays inside the area: by 1 for the ring of 2 pixels, by 0.5 for the line of 1. Focus
    // is tested before enabled, so a focused field shows the ring in either case.
    const Theme& theme = transportTheme();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal width = focus ? 2 : 1;
    const QRectF edge = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter->setPen(
        QPen(focus ? theme.focus : (enabled ? theme.fieldBorder : theme.disabledBorder), width));
    painter->setBrush(theme.surface);
    painter->drawRoundedRect(edge, theme.radius, theme.radius);
    painter->restore();
}

// Entries of an open drop-down as tall as a finger, whatever their font.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height is a minimum, so a larger font still gets its room. The 16 extra pixels of width
    // are the 8 that paint takes off at each side; without them a long entry would be cut short.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), kEntryHeight));
        size.rwidth() += 16;
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem entry = option;
        entry.rect.adjust(8, 0, -8, 0);
        if (option.state & QStyle::State_Selected) {
            // The highlight is painted first and over the full width, because the base class below
            // gets the narrowed rectangle and would leave a strip of 8 pixels at each side.
            painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        }
        // Without the focus state the base class draws no focus rectangle round the entry; the
        // highlight alone marks it.
        entry.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, entry, index);
    }
};

}  // namespace

// The proxy takes ownership of the Fusion style made here. Fusion is named outright, so the
// drawing left to the base does not depend on the desktop's own style.
LookStyle::LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setObjectName(QStringLiteral("carvela"));
}

// Gives palette roles of a widget a theme colour by name. The pairs are kept in a property as
// strings of the form "number=name", one for each role, and a later call for the same role
// replaces its entry. Keeping the name rather than the colour lets paintAgain find the right
// colour again under another theme.
void paintRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                const char* colour) {
    QStringList entries = widget->property(LookStyle::kRoles).toStringList();
    for (const QPalette::ColorRole role : roles) {
        // The equals sign belongs to the prefix: without it, replacing role 1 would also remove
        // the entries of roles 10 and above, such as "10=...".
        const QString prefix = QString::number(int(role)) + QLatin1Char('=');
        entries.removeIf([&prefix](const QString& entry) { return entry.startsWith(prefix); });
        entries << prefix + QLatin1String(colour);
    }
    widget->setProperty(LookStyle::kRoles, entries);
    LookStyle::paintAgain(widget);
}

// Applies what a widget's properties ask for and Qt would otherwise keep in old colours: its
// palette, a label's icon, a read-only field's text. It reads nothing but the properties, the
// widget's state and the theme, so it can be called again at any time.
void LookStyle::paintAgain(QWidget* widget) {
    const Theme& theme = transportTheme();
    const QVariant roles = widget->property(kRoles);
    const QString role = roleOf(widget);
    auto* button = qobject_cast<QPushButton*>(widget);
    const bool onFill =
        button && (role == QLatin1String("filled") || role == QLatin1String("confirm"));
    const bool label = role == QLatin1String("fieldLabel");
    if (roles.isValid() || onFill || label) {
        // Only the named roles are the widget's own; the others follow the
        // parent and the application, so that they too change with the look.
        QPalette palette;
        // An empty resolve mask marks no role as set; each setColor below marks its own, and
        // setPalette lets the unmarked ones be inherited.
        palette.setResolveMask(0);
        if (label) {
            palette.setColor(QPalette::WindowText, theme.fieldLabel);
        }
        // The first setColor covers every colour group, so the disabled colour has to be set after
        // it. The named roles follow later still and therefore win over both defaults.
        if (onFill) {
            palette.setColor(QPalette::ButtonText, theme.onPrimary);
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, theme.onDisabled);
        }
        const auto entries = roles.toStringList();
        for (const QString& entry : entries) {
            // Splits at the first equals sign: "0=primary" gives role 0, WindowText, and the name
            // "primary". A name without a valid colour is skipped, which leaves that role to the
            // defaults above or to the parent.
            const auto at = entry.indexOf(QLatin1Char('='));
            const auto paletteRole = QPalette::ColorRole(entry.left(at).toInt());
            const QColor colour = themeColour(entry.mid(at + 1));
            if (colour.isValid()) {
                palette.setColor(QPalette::Active, paletteRole, colour);
                palette.setColor(QPalette::Inactive, paletteRole, colour);
                // Only the roles that colour text turn grey in a disabled widget; a background
                // role keeps its colour in all three groups.
                const bool text = paletteRole == QPalette::WindowText ||
                                  paletteRole == QPalette::Text ||
                                  paletteRole == QPalette::ButtonText;
                palette.setColor(QPalette::Disabled, paletteRole,
                                 text ? theme.disabledText : colour);
            }
        }
        widget->setPalette(palette);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label stores a finished pixmap, which cannot change its colour, so the QIcon is kept
        // in a property and asked for a new pixmap of the same side.
        if (const QVariant icon = label->property(kIcon); icon.isValid()) {
            const int side = label->property(kIconSide).toInt();
            label->setPixmap(icon.value<QIcon>().pixmap(side, side));
        }
    }
    // This palette replaces the one set above as a whole, so for a read-only field with a look the
    // text colour here is what counts. "page" gives the label's colour, any other look the normal
    // text colour.
    if (const QString readOnly = readOnlyLook(widget); !readOnly.isEmpty()) {
        QPalette palette;
        palette.setResolveMask(0);
        palette.setColor(QPalette::Text,
                         readOnly == QLatin1String("page") ? theme.fieldLabel : theme.text);
        widget->setPalette(palette);
    }
    // A plain QWidget draws no PE_Widget of its own accord. This attribute makes Qt ask the style
    // for it, and the fills and lines of drawPrimitive appear only through that call.
    if (widget->property(kFill).isValid() || widget->property(kCardFill).isValid() ||
        widget->property(kTopLine).isValid() || widget->property(kBottomLine).isValid()) {
        widget->setAttribute(Qt::WA_StyledBackground);
    }
}

// The base class goes first, so that what is set here stands over Fusion's own preparation. Qt may
// polish a widget more than once, so the steps below must bear repeating: the delegate and the
// margins are tested before they are set, and the rest sets the same values again.
void LookStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    paintAgain(widget);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // Only Qt's own delegate gives way: a box with a delegate of its own keeps it.
        QAbstractItemDelegate* delegate = box->itemDelegate();
        const char* kind = delegate ? delegate->metaObject()->className() : "";
        // EntryDelegate declares no Q_OBJECT, so its class name reads "QStyledItemDelegate", just
        // like Qt's own. Only the dynamic_cast tells them apart; without it each further polish
        // would put a new delegate on the box. The box is the new delegate's parent and deletes
        // it.
        if (delegate && !dynamic_cast<EntryDelegate*>(delegate) &&
            (qstrncmp(kind, "QCombo", 6) == 0 || qstrcmp(kind, "QStyledItemDelegate") == 0 ||
             qstrcmp(kind, "QItemDelegate") == 0)) {
            box->setItemDelegate(new EntryDelegate(box));
        }
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // Margins that a page has already set, for instance to make room for a button inside the
        // field, are left as they are.
        if (field->textMargins().isNull()) {
            field->setTextMargins(6, 0, 6, 0);
        }
    }
    if (qobject_cast<QPushButton*>(widget)) {
        // Makes Qt repaint the button when the pointer enters or leaves; the tint for
        // State_MouseOver depends on that repaint.
        widget->setAttribute(Qt::WA_Hover);
    }
    if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        // Qt writes the weekend in a red of its own, too dark on a dark card:
        // the look's own red reads on each look's cards.
        QTextCharFormat weekend;
        weekend.setForeground(transportTheme().error);
        calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    const Theme& theme = transportTheme();
    switch (element) {
        case PE_Widget:
            if (widget) {
                // The order is the stacking: the flat fill, the two lines over it, then the card
                // over them all. A widget without any of these properties paints nothing here, and
                // Fusion is not asked.
                if (const QVariant fill = widget->property(kFill); fill.isValid()) {
                    painter->fillRect(option->rect, named(fill));
                }
                if (const QColor top = named(widget->property(kTopLine)); top.isValid()) {
                    painter->fillRect(QRect(option->rect.topLeft(), QSize(option->rect.width(), 1)),
                                      top);
                }
                if (const QColor bottom = named(widget->property(kBottomLine)); bottom.isValid()) {
                    // QRect::bottom() is the last row inside the rectangle, top + height - 1: with
                    // top 0 and height 40 the line lies on row 39.
                    painter->fillRect(
                        QRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1),
                        bottom);
                }
                if (const QVariant fill = widget->property(kCardFill); fill.isValid()) {
                    const QColor border = named(widget->property(kCardBorder));
                    const qreal radius = widget->property(kCardRadius).toInt();
                    painter->save();
                    painter->setRenderHint(QPainter::Antialiasing);
                    painter->setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
                    painter->setBrush(named(fill));
                    // Half a pixel inwards puts the line of 1 pixel on whole pixels, where it
                    // stays sharp and is not cut off at the widget's edge.
                    const QRectF area = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
                    painter->drawRoundedRect(area, radius, radius);
                    painter->restore();
                }
                return;
            }
            break;
        case PE_PanelButtonCommand:
            if (lockedValue(widget, option)) {
                return;
            }
            if (qobject_cast<const QPushButton*>(widget)) {
                const QString role = roleOf(widget);
                // Hover counts only while the button is enabled, but a checked button is still
                // `down` when disabled. The "filled" kind therefore tests for disabled first, and
                // a checked text button keeps its tint.
                const bool enabled = option->state & State_Enabled;
                const bool hover = enabled && (option->state & State_MouseOver);
                const bool down = option->state & (State_Sunken | State_On);
                const bool focus = option->state & State_HasFocus;
                // The starting values are those of a button without a role: surface and border.
                // The roles below replace them, and "confirm" alone has no separate look for hover
                // or press.
                QColor fill = theme.surface;
                QColor border = enabled ? theme.fieldBorder : theme.disabledBorder;
                if (role == QLatin1String("filled")) {
                    fill = !enabled ? theme.disabledFill
                                    : (down || hover ? theme.pressed : theme.primary);
                    border = Qt::transparent;
                } else if (role == QLatin1String("confirm")) {
                    fill = enabled ? theme.confirm : theme.disabledFill;
                    border = Qt::transparent;
                } else if (role == QLatin1String("text") || role == QLatin1String("plain")) {
                    fill = hover || down ? theme.hover : QColor(Qt::transparent);
                    border = Qt::transparent;
                } else if (hover || down) {
                    fill = theme.hover;
                }
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                const qreal width = focus ? 2 : 1;
                const QRectF area =
                    QRectF(option->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2);
                // Focus comes before the border, so the kinds with a transparent border get the
                // ring too. An alpha of 0 means no pen at all.
                painter->setPen(focus ? QPen(theme.focus, 2)
                                      : (border.alpha() ? QPen(border, 1) : QPen(Qt::NoPen)));
                painter->setBrush(fill);
                painter->drawRoundedRect(area, theme.radius, theme.radius);
                painter->restore();
                return;
            }
            break;
        case PE_FrameFocusRect:
            if (qobject_cast<const QPushButton*>(widget) ||
                qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                qobject_cast<const QAbstractItemView*>(widget)) {
                return;  // drawn by the control itself
            }
            // Other widgets get the shared ring in place of the dotted rectangle; without a widget
            // the base class draws.
            if (widget) {
                paintFocusRing(*painter, QRectF(option->rect), 4);
                return;
            }
            break;
        case PE_PanelLineEdit:
            // A line edit without a parent is left to Fusion. A null widget passes this test and
            // is judged by the option's frame further down.
            if (widget && !widget->parentWidget()) {
                break;
            }
            if (qobject_cast<const QComboBox*>(widget ? widget->parentWidget() : nullptr)) {
                return;  // an editable drop-down draws its own field
            }
            // "plain" shows the value over a thin line and "page" shows a box in the page's
            // colour. Both return before the frame is looked at, so a read-only field of these
            // looks draws no focus ring; another look is painted as a normal field.
            if (const QString readOnly = readOnlyLook(widget); readOnly == QLatin1String("plain")) {
                painter->fillRect(
                    QRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1),
                    theme.divider);
                return;
            } else if (readOnly == QLatin1String("page")) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(QPen(theme.fieldBorder, 1));
                painter->setBrush(theme.page);
                painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5),
                                         theme.radius, theme.radius);
                painter->restore();
                return;
            }
            // A line width of 0 means a field without a frame, such as the one inside a spin box,
            // whose border CC_SpinBox paints. It gets only the surface colour; a border here would
            // show twice.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame && frame->lineWidth > 0) {
                paintField(painter, option->rect, option->state & State_HasFocus,
                           option->state & State_Enabled);
                return;
            }
            painter->fillRect(option->rect, theme.surface);
            return;
        case PE_FrameLineEdit:
            paintField(painter, option->rect, option->state & State_HasFocus,
                       option->state & State_Enabled);
            return;
        case PE_PanelTipLabel:
            painter->fillRect(option->rect, option->palette.color(QPalette::ToolTipBase));
            return;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const Theme& theme = transportTheme();
    switch (element) {
        case CE_ShapedFrame:
            // A multi-line editor takes its state from the widget, not from the option. Lists,
            // tables and other scroll areas get a ring only while they hold the keyboard;
            // otherwise their frame is the base class's.
            if (isField(widget)) {
                paintField(painter, option->rect, widget->hasFocus(), widget->isEnabled());
                return;
            }
            if (qobject_cast<const QAbstractScrollArea*>(widget) && widget->hasFocus() &&
                widget->focusPolicy() != Qt::NoFocus) {
                painter->save();
                painter->setPen(QPen(theme.focus, 2));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
                painter->restore();
                return;
            }
            break;
        case CE_HeaderSection: {
            // A flat fill for each section, in the colour named on the header or the theme's
            // heading colour. Pressed and hovered sections look the same as the others.
            const QVariant fill = widget ? widget->property(kHeadingFill) : QVariant();
            painter->fillRect(option->rect, named(fill, theme.tableHeading));
            return;
        }
        case CE_HeaderLabel:
            if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
                // The caption's colour is the ButtonText of the header's palette, so paintRoles
                // can change it for one table. The bold font is set on the painter, and the
                // restore keeps it from whatever is drawn next.
                QStyleOptionHeader label = *header;
                label.palette.setColor(
                    QPalette::ButtonText,
                    widget ? widget->palette().color(QPalette::ButtonText) : theme.primary);
                painter->save();
                QFont bold = painter->font();
                bold.setBold(true);
                painter->setFont(bold);
                QProxyStyle::drawControl(element, &label, painter, widget);
                painter->restore();
                return;
            }
            break;
        case CE_PushButtonBevel:
            if (qobject_cast<const QPushButton*>(widget)) {
                // Flat buttons are the text kind: no panel until pointed at,
                // and the same ring as the others when they have the keyboard.
                drawPrimitive(PE_PanelButtonCommand, option, painter, widget);
                return;
            }
            break;
        case CE_ProgressBarGroove:
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme.divider);
            painter->drawRoundedRect(QRectF(option->rect), option->rect.height() / 2.0,
                                     option->rect.height() / 2.0);
            painter->restore();
            return;
        case CE_ProgressBarContents:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
                // qMax keeps the division valid when minimum and maximum are equal, and qBound
                // holds a progress outside the range to an empty or a full bar. With 0 to 200 and
                // a progress of 50 the share is 0.25, so a bar of 300 pixels is filled for 75.
                const qreal span = qMax(1, bar->maximum - bar->minimum);
                const qreal share = qBound(0.0, (bar->progress - bar->minimum) / span, 1.0);
                QRectF chunk(option->rect);
                chunk.setWidth(chunk.width() * share);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(theme.secondary);
                painter->drawRoundedRect(chunk, chunk.height() / 2.0, chunk.height() / 2.0);
                painter->restore();
                return;
            }
            break;
        case CE_ComboBoxLabel:
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                // A choice reads as a field's value, in the text colour.
                QStyleOptionComboBox label = *box;
                label.palette.setColor(QPalette::ButtonText, box->palette.color(QPalette::Text));
                QProxyStyle::drawControl(element, &label, painter, widget);
                return;
            }
            break;
        case CE_PushButtonLabel:
            // This test has to come before the general one below, which would draw a centred
            // caption in the disabled colour.
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                button && lockedValue(widget, option)) {
                // The value at the start of the line, in the text colour.
                QRect area = button->rect;
                if (!button->icon.isNull()) {
                    // The icon is centred by its height, and the text starts 6 pixels on from its
                    // last column: a 16 pixel icon at x = 0 ends at column 15, so the text starts
                    // at 21.
                    const QRect icon(area.left(), area.center().y() - button->iconSize.height() / 2,
                                     button->iconSize.width(), button->iconSize.height());
                    button->icon.paint(painter, icon);
                    area.setLeft(icon.right() + 6);
                }
                painter->save();
                painter->setPen(theme.text);
                painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                  button->text);
                painter->restore();
                return;
            }
            if (qobject_cast<const QPushButton*>(widget)) {
                if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                    QStyleOptionButton label = *button;
                    // The kinds keep their own text colour while pressed.
                    label.state &= ~(State_Sunken | State_On);
                    QProxyStyle::drawControl(element, &label, painter, widget);
                    return;
                }
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void LookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    const Theme& theme = transportTheme();
    // Draws the whole closed box except its text, which comes separately as CE_ComboBoxLabel, or
    // from the inner line edit when the box is editable. That line edit draws no panel, so the
    // field painted here is the only one.
    if (control == CC_ComboBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const bool enabled = option->state & State_Enabled;
            if (box->frame) {
                paintField(painter, option->rect, option->state & State_HasFocus, enabled);
            }
            const QRect arrow = subControlRect(CC_ComboBox, box, SC_ComboBoxArrow, widget);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(enabled ? theme.primary : theme.disabledText, 1.6, Qt::SolidLine,
                                 Qt::RoundCap, Qt::RoundJoin));
            // The arrow is a chevron 8 wide and 4 high about the centre of its area: at (100, 20)
            // it goes from (96, 18) through (100, 22) to (104, 18).
            const QPointF centre = QRectF(arrow).center();
            painter->drawPolyline(QPolygonF(
                {centre + QPointF(-4, -2), centre + QPointF(0, 2), centre + QPointF(4, -2)}));
            painter->restore();
            return;
        }
    }
    if (control == CC_ToolButton) {
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            // Round and flat: a tint under the pointer, the ring with the keyboard.
            const QRectF area = QRectF(option->rect).adjusted(1, 1, -1, -1);
            // Half the shorter side gives a circle for a square button and a pill for a wider one,
            // such as a button with text beside its icon.
            const qreal radius = qMin(area.width(), area.height()) / 2.0;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            if ((option->state & State_Enabled) &&
                (option->state & (State_MouseOver | State_Sunken | State_On))) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(theme.hover);
                painter->drawRoundedRect(area, radius, radius);
            }
            if (option->state & State_HasFocus) {
                painter->setPen(QPen(theme.focus, 2));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(area, radius, radius);
            }
            painter->restore();
            // Only the main part of the button is passed on for the label. Pressed and checked are
            // cleared so that the label is drawn as at rest; the tint has already shown them.
            QStyleOptionToolButton label = *tool;
            label.rect = subControlRect(control, option, SC_ToolButton, widget);
            label.state &= ~(State_Sunken | State_On);
            drawControl(CE_ToolButtonLabel, &label, painter, widget);
            return;
        }
    }
    if (control == CC_SpinBox) {
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            if (spin->frame) {
                paintField(painter, option->rect, option->state & State_HasFocus,
                           option->state & State_Enabled);
            }
            // The border is painted above, so the base class gets a copy of the option without a
            // frame, both as a flag and as a sub-control, and adds the rest over the field.
            QStyleOptionSpinBox inner = *spin;
            inner.subControls &= ~SC_SpinBoxFrame;
            inner.frame = false;
            QProxyStyle::drawComplexControl(control, &inner, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Places the parts of a drop-down for the painting, the text and the mouse alike. visualRect
// mirrors them for right-to-left languages. In a box 200 wide the text runs from 9 to column 171,
// where the 28 pixels of the arrow begin.
QRect LookStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl sub, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        const QRect area = option->rect;
        const int arrowWidth = 28;
        switch (sub) {
            case SC_ComboBoxArrow:
                return visualRect(
                    option->direction, area,
                    QRect(area.right() - arrowWidth, area.top(), arrowWidth, area.height()));
            case SC_ComboBoxEditField:
                return visualRect(option->direction, area, area.adjusted(9, 2, -arrowWidth, -2));
            case SC_ComboBoxFrame:
                return area;
            // The list is laid out from the whole control, so it lines up with both its edges.
            case SC_ComboBoxListBoxPopup:
                return area;
            default:
                break;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QSize LookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    const Theme& theme = transportTheme();
    switch (type) {
        case CT_PushButton:
            if (qobject_cast<const QPushButton*>(widget)) {
                // Starts from the bare contents, not from the base class's size, so Fusion's
                // margins are not added: 38 pixels more in width, and in height 8 more or the
                // theme's button height, whichever is larger.
                QSize shown = size;
                shown.rwidth() += 2 * 18 + 2;
                shown.setHeight(qMax(size.height() + 8, theme.buttonHeight));
                return shown;
            }
            break;
        case CT_ToolButton:
            // Round buttons with room round the icon for the pointer's tint.
            return size + QSize(14, 14);
        case CT_LineEdit: {
            QSize shown = QProxyStyle::sizeFromContents(type, option, size, widget);
            // Replaces the base class's height but keeps its width. Contents 20 high would need 28
            // and get 42; only above 34 does the field grow with its font.
            shown.setHeight(qMax(size.height() + 8, kFieldHeight));
            return shown;
        }
        case CT_ComboBox: {
            QSize shown = size;
            // These are the insets of subControlRect, 9 before the text and 28 for the arrow.
            // Changed in one place only, they would cut the text or leave a gap.
            shown.rwidth() += 9 + 28;
            shown.setHeight(qMax(size.height() + 14, kFieldHeight));
            return shown;
        }
        case CT_SpinBox: {
            QSize shown = QProxyStyle::sizeFromContents(type, option, size, widget);
            shown.rwidth() += 12;
            shown.setHeight(qMax(shown.height(), kFieldHeight));
            return shown;
        }
        default:
            break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int LookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    switch (metric) {
        case PM_DefaultFrameWidth:
            // The ring round a focused editor is 2 pixels wide, so the frame keeps that much free
            // at all times; the text area would otherwise cover the ring, or shift when focus
            // comes.
            if (isField(widget)) {
                return 2;
            }
            break;
        case PM_HeaderMargin:
            return 8;
        case PM_LineEditIconMargin:
            return 8;
        default:
            break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int LookStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* data) const {
    switch (hint) {
        // A drop-down's list is a plain list under the control, as tall as
        // its entries, rather than a menu over it.
        case SH_ComboBox_Popup:
            return 0;
        // With mouse tracking on, the entry under the pointer becomes the selected one, and
        // EntryDelegate's highlight follows the pointer.
        case SH_ComboBox_ListMouseTracking:
            return 1;
        default:
            break;
    }
    return QProxyStyle::styleHint(hint, option, widget, data);
}

}  // namespace carvela
