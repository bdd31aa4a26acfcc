#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

namespace carvela {

// Draws the doughnut of a cargo chart: one sector per value, clockwise from
// the top, in the slice palette, with a disc of the card colour carrying the total.
class PiePainter {
public:
    static constexpr int kSize = 148;
    static constexpr int kHole = 94;

    explicit PiePainter(QList<double> values = {}, QString centre = QString());

    // A sector in screen angles: radians from the positive x axis, clockwise
    // (y points down), so the top is -pi/2.
    struct Sector {
        double start;
        double sweep;
        QColor colour;
    };

    // The palette colour of a slice index (modulo 6).
    static QColor colour(qsizetype index);

    const QList<double>& values() const { return m_values; }
    const QString& centre() const { return m_centre; }
    double total() const;
    // Nothing when the total is not positive; zero values keep their index.
    QList<Sector> sectors() const;

    // Into the square's top-left kSize x kSize area.
    void paint(QPainter& painter, const QFont& font) const;
    // Only other values call for a repaint.
    bool shouldRepaint(const PiePainter& previous) const { return previous.m_values != m_values; }

private:
    QList<double> m_values;
    QString m_centre;
};

// The ring of a chart card, 148 by 148.
class PieRing : public QWidget {
    Q_OBJECT
public:
    explicit PieRing(QWidget* parent = nullptr);
    void setPainter(PiePainter painter);
    const PiePainter& painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PiePainter m_painter;
};

}  // namespace carvela
