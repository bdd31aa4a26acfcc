#include "ui/kit/column_widths.h"

#include <QHeaderView>

#include <algorithm>

namespace carvela {

int headingWidth(const QHeaderView* header, int section) {
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = header->sectionSizeHint(section);
    const QString text = header->model()
                             ? header->model()
                                   ->headerData(section, header->orientation(), Qt::DisplayRole)
                                   .toString()
                             : QString();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        width = std::max(width, metrics.horizontalAdvance(line) + 8);
    }
    return width;
}

QList<int> fitColumnWidths(const QList<int>& preferred, const QList<int>& minimum, int available) {
    int total = 0;
    int floor = 0;
    for (qsizetype i = 0; i < preferred.size(); ++i) {
        total += preferred[i];
        floor += std::min(minimum.value(i, preferred[i]), preferred[i]);
    }
    if (total <= available) {
        return preferred;
    }
    QList<int> widths;
    const int spare = total - floor;  // what the columns have above their minimums
    const int keep = std::max(0, available - floor);
    int given = 0;
    for (qsizetype i = 0; i < preferred.size(); ++i) {
        const int low = std::min(minimum.value(i, preferred[i]), preferred[i]);
        const int extra = spare > 0 ? int(qint64(preferred[i] - low) * keep / spare) : 0;
        widths << low + extra;
        given += low + extra;
    }
    // Rounding leaves a few pixels: the widest column takes them.
    if (keep > 0 && given < std::max(available, floor)) {
        const auto widest = std::max_element(widths.begin(), widths.end()) - widths.begin();
        widths[widest] += std::max(available, floor) - given;
    }
    return widths;
}

}  // namespace carvela
