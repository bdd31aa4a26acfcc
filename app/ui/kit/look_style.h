#pragma once

#include <QPalette>
#include <QProxyStyle>

namespace carvela {

// The app's style: Fusion underneath, with the controls the app shows most
// (buttons of each kind, fields, drop-downs, cards, table headings and the
// focus ring) drawn from the theme of the current look. A widget names its
// colours through properties (see `paintText`, `paintFill`, `paintCard`), so
// that a switch of look paints it again without rebuilding it.
class LookStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr const char* kRoles = "carvelaRoles";  // "role=colour" entries
    static constexpr const char* kFill = "carvelaFill";
    static constexpr const char* kCardFill = "carvelaCardFill";
    static constexpr const char* kCardBorder = "carvelaCardBorder";
    static constexpr const char* kCardRadius = "carvelaCardRadius";
    static constexpr const char* kHeadingFill = "carvelaHeadingFill";
    static constexpr const char* kIcon = "carvelaIcon";  // a label's icon, and its size
    static constexpr const char* kIconSide = "carvelaIconSide";
    static constexpr const char* kTopLine = "carvelaTopLine";        // a line along the top
    static constexpr const char* kBottomLine = "carvelaBottomLine";  // and along the bottom
    // On a container: how its read-only fields look ("page": on the page's
    // colour in the label's grey; "plain": a value over a line).
    static constexpr const char* kReadOnly = "carvelaReadOnly";

    LookStyle();

    // Puts the widget's named colours on it from the current theme.
    static void paintAgain(QWidget* widget);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr, QStyleHintReturn* data = nullptr) const override;
};

// Puts `colour` (a theme name) on `roles` of the widget's palette, now and
// after every switch of look.
void paintRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                const char* colour);

}  // namespace carvela
