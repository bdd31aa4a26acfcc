/*
 * Works out slice values, a total and legend lines from a chart's rows and shows them as a card.
 * The constructor runs cargoChartData() once, and the ring, the legend and the description for
 * screen readers are filled from that one result. A total of 0 ends the constructor early with the
 * empty text and leaves m_body null, which resizeEvent() and sideBySide() take to mean there is
 * nothing to arrange. Otherwise each resize picks the stacked or side by side layout from the
 * card's width.
 */
#include "ui/transports/cargo_chart.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "core/i18n/access_texts.h"
#include "core/i18n/app_formats.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace carvela {

namespace {

// The legend, painted in one widget: a handful of lines with a colour square,
// the caption on the left and the amount in bold on the right.
class CargoLegend : public QWidget {
public:
    CargoLegend(QList<CargoLegendLine> lines, QWidget* parent)
        : QWidget(parent), m_lines(std::move(lines)) {
        setObjectName(QStringLiteral("chart-legend"));
        // The fixed vertical policy holds the widget at the height of its hint, one lineHeight()
        // for each line: three lines in a font 16 high need (16 + 10) * 3 = 78.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(180);
    }

    QSize sizeHint() const override { return {260, lineHeight() * int(m_lines.size())}; }
    QSize minimumSizeHint() const override { return {180, lineHeight() * int(m_lines.size())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont bold = font();
        bold.setBold(true);
        const int height = lineHeight();
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const auto& line = m_lines.at(i);
            const QRect row(0, int(i) * height, width(), height);
            // The square keeps its slice's colour in the look in use.
            painter.fillRect(QRect(0, row.center().y() - 6, 12, 12), PiePainter::colour(i));
            painter.setFont(bold);
            // The amount is measured in the bold font it is drawn in and takes its width first;
            // the caption gets the rest. In a row 260 wide, an amount of 90 leaves the caption 260
            // - 20 - 90 - 8 = 142, with 20 for the square and its gap.
            const int amountWidth = QFontMetrics(bold).horizontalAdvance(line.amount);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(row.adjusted(row.width() - amountWidth, 0, 0, 0),
                             Qt::AlignVCenter | Qt::AlignRight, line.amount);
            painter.setFont(font());
            const QRect caption = row.adjusted(20, 0, -amountWidth - 8, 0);
            painter.drawText(
                caption, Qt::AlignVCenter | Qt::AlignLeft,
                fontMetrics().elidedText(line.caption, Qt::ElideRight, caption.width()));
        }
    }

private:
    int lineHeight() const { return fontMetrics().height() + 10; }
    QList<CargoLegendLine> m_lines;
};

}  // namespace

double sliceValue(const std::optional<QString>& text) {
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!text) {
        return 0;
    }
    const QString trimmed = text->trimmed();
    if (!decimal.match(trimmed).hasMatch()) {
        return 0;
    }
    const double value = trimmed.toDouble();
    // A text such as "1e999" fits the pattern but overflows to infinity, which would spoil the
    // total and the shares; it counts as 0.
    return std::isfinite(value) && value > 0 ? value : 0;
}

CargoChartData cargoChartData(const QList<Row>& rows, bool weight, const QString& language) {
    const AppFormats formats(language);
    const int decimals = weight ? 3 : 0;
    CargoChartData data;
    data.values.reserve(rows.size());
    for (const auto& row : rows) {
        // A value of 0 is stored too, so that index i means the same row in the values and in the
        // rows below.
        data.values.append(sliceValue(row.find(QStringLiteral("Valor"))));
        data.total += data.values.last();
    }
    // The weight chart is in tonnes and says so; the counts have no unit.
    const auto amount = [&](double value) {
        return weight ? formats.measure(decimals, value, MeasureUnit::Tonne)
                      : formats.number(decimals, value);
    };
    data.totalText = amount(data.total);
    // No value is negative, so this is the case of no rows or of zeros alone. Returning here keeps
    // the shares from dividing by 0; totalText is already set.
    if (!(data.total > 0)) {
        return data;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double value = data.values.at(i);
        // Values of 3, 0 and 1 give a total of 4 and two legend lines, with shares of 75 and 25.
        if (value > 0) {
            data.legend.append({PiePainter::colour(i), rows.at(i).value(QStringLiteral("Carga")),
                                amount(value) + QStringLiteral(" · ") +
                                    formats.percent(value * 100 / data.total)});
        }
    }
    return data;
}

// The constructor calls this only once the total is above 0, so there is at least one legend line
// before the total.
QString chartDescription(const CargoChartData& data, const QString& language) {
    QStringList parts;
    for (const CargoLegendLine& line : data.legend) {
        parts.append(line.caption + QStringLiteral(": ") + line.amount);
    }
    return parts.join(QStringLiteral("; ")) + QStringLiteral(". ") +
           AccessTexts(language)["total"] + QStringLiteral(": ") + data.totalText;
}

CargoChart::CargoChart(QString language, QString title, QString emptyText, bool weight,
                       QList<Row> rows, QWidget* parent)
    : QWidget(parent), m_data(cargoChartData(rows, weight, language)) {
    setObjectName(QStringLiteral("cargo-chart"));
    setAttribute(Qt::WA_StyledBackground);
    paintCard(this, {"surface", nullptr, 8});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* heading = new PlainLabel(title, this);
    heading->setObjectName(QStringLiteral("chart-title"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    // A screen reader hears the title and, as the description, what the
    // ring and the legend show.
    setAccessibleName(title);
    if (!(m_data.total > 0)) {
        setAccessibleDescription(emptyText);
        auto* empty = new PlainLabel(emptyText, this);
        empty->setObjectName(QStringLiteral("chart-empty"));
        column->addWidget(empty);
        return;
    }
    const QString description = chartDescription(m_data, language);
    setAccessibleDescription(description);
    // The layout starts stacked, and resizeEvent() turns it when the card has its width. The ring
    // must be added first, since resizeEvent() finds it as item 0.
    m_body = new QBoxLayout(QBoxLayout::TopToBottom);
    m_body->setSpacing(24);
    auto* ring = new PieRing(this);
    ring->setObjectName(QStringLiteral("chart-ring"));
    ring->setPainter(PiePainter(m_data.values, m_data.totalText));
    ring->setAccessibleName(title);
    ring->setAccessibleDescription(description);
    m_body->addWidget(ring, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_body->addWidget(new CargoLegend(m_data.legend, this), 1, Qt::AlignTop);
    column->addLayout(m_body);
}

bool CargoChart::sideBySide() const {
    return m_body && m_body->direction() == QBoxLayout::LeftToRight;
}

void CargoChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_body) {
        return;
    }
    const bool wide = width() >= kSideBySide;
    m_body->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_body->itemAt(0)->setAlignment(wide ? Qt::AlignLeft | Qt::AlignTop
                                         : Qt::AlignHCenter | Qt::AlignTop);
}

}  // namespace carvela
