#include "ui/kit/column_widths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace carvela {

namespace {
constexpr int kColumnMeasuredRows = 60;
}  // namespace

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

QList<int> atLeastHeadings(const QHeaderView* header, QList<int> minimum) {
    for (int column = 0; column < minimum.size() && column < header->count(); ++column) {
        minimum[column] = std::max(minimum[column], headingWidth(header, column));
    }
    return minimum;
}

QList<int> fitColumnWidths(const QList<int>& preferred, const QList<int>& minimum, int available) {
    int total = 0;
    int floor = 0;
    for (qsizetype i = 0; i < preferred.size(); ++i) {
        // A column without a minimum counts as fixed, and a minimum above the preferred width is
        // cut down to it.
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
        // Three columns of 100 with minimum 50 in 200 pixels: 50 * 50 / 150 gives 16 each, so 66 +
        // 66 + 66 = 198, and the first then takes the missing 2.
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

QList<int> shareColumnWidths(const QList<int>& needed, const QList<int>& minimum,
                             const QList<int>& growing, int available) {
    int total = 0;
    for (const int width : needed) {
        total += width;
    }
    if (total > available || growing.isEmpty()) {
        return fitColumnWidths(needed, minimum, available);
    }
    QList<int> widths = needed;
    const int spare = available - total;
    const int share = spare / int(growing.size());
    for (qsizetype i = 0; i < growing.size(); ++i) {
        const int column = growing[i];
        if (column >= 0 && column < widths.size()) {
            // The first takes what the equal parts leave.
            widths[column] += share + (i == 0 ? spare - share * int(growing.size()) : 0);
        }
    }
    return widths;
}

QList<int> neededColumnWidths(const QTableView& table) {
    QList<int> widths;
    QHeaderView* header = table.horizontalHeader();
    // Qt measures up to 1,000 rows beyond those in view for each column, which
    // on a long list holds the window on every fit: the rows in view, and as
    // many again around them, tell what a column needs.
    if (header->resizeContentsPrecision() > kColumnMeasuredRows) {
        header->setResizeContentsPrecision(kColumnMeasuredRows);
    }
    const int columns = table.model() ? table.model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        if (table.isColumnHidden(c)) {
            widths << 0;
            continue;
        }
        // QTableView hides the view's public hint.
        const int cells = static_cast<const QAbstractItemView&>(table).sizeHintForColumn(c);
        widths << std::max(headingWidth(header, c), cells);
    }
    return widths;
}

}  // namespace carvela
