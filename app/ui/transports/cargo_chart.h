#pragma once

#include "core/backoffice/row.h"
#include "ui/kit/pie_painter.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QBoxLayout;
class QLabel;

namespace carvela {

// One legend line of a cargo chart.
struct CargoLegendLine {
    QColor colour;
    QString caption;  // the row's `Carga`
    QString amount;   // the value, " · ", the share of the total
};

// What a cargo chart shows, worked out from its rows.
struct CargoChartData {
    QList<double> values;  // one per row, in row order
    double total = 0;
    QString totalText;              // the centre of the ring
    QList<CargoLegendLine> legend;  // rows whose value is above 0
};

// A slice value: `Valor` as a decimal number with a point, blanks around it
// allowed; missing, unreadable ("1,5") and negative values count as 0.
double sliceValue(const std::optional<QString>& text);

// Values with 0 decimals, or 3 for the weight chart, in the language's locale.
CargoChartData cargoChartData(const QList<Row>& rows, bool weight, const QString& language);

// What a chart shows, read out: each legend line ("caption: amount · share")
// and the total.
QString chartDescription(const CargoChartData& data, const QString& language);

// A card with a chart's title and either its ring and legend or the empty text.
class CargoChart : public QWidget {
    Q_OBJECT
public:
    // The ring and the legend sit side by side from this card width.
    static constexpr int kSideBySide = 500;

    CargoChart(QString language, QString title, QString emptyText, bool weight, QList<Row> rows,
               QWidget* parent = nullptr);

    const CargoChartData& data() const { return m_data; }
    bool sideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CargoChartData m_data;
    QBoxLayout* m_body = nullptr;
};

}  // namespace carvela
