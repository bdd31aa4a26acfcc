/*
 * Draws a statement as a paged A4 PDF in memory, then writes the finished bytes to the given path.
 * Heights are measured first, because they decide how many rows each page takes, and column widths
 * are fixed once for the whole document. Each page then gets its heading row, its range of rows
 * and a foot, with the title block on the first page only. The drawing must use the same heights
 * as the page count, or rows would run into the foot.
 */
#include "ui/finance/statement_pdf.h"

#include "core/export/export_file.h"
#include "core/finance/month_end_pack.h"
#include "ui/kit/theme.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace carvela {

namespace {

constexpr int kResolution = 300;  // dots per inch of the page's coordinates

// The style hint lets Qt pick another sans serif font where the named one is not installed.
QFont pointFont(qreal points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

// Returns false when painting cannot start or the file cannot be written; the reason goes to
// error, which may be null.
bool writeStatementPdf(const QString& path, const StatementPdf& content, QString* error) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this inner block so that both are finished, painter
        // first, before the buffer is read; until then the PDF is incomplete.
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(14, 14, 14, 14), QPageLayout::Millimeter));
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("Carvela"));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            if (error) {
                *error = QStringLiteral("The PDF could not be started.");
            }
            return false;
        }
        const Theme& theme = themeOf(Look::Light);  // paper stays light in every look
        // The painter's origin is already the corner inside the margins, so the rectangle is moved
        // to start at 0, 0. With 14 mm margins it is 182 by 269 mm, about 2150 by 3177 dots.
        const QRect page =
            writer.pageLayout()
                .paintRectPixels(kResolution)
                .translated(-writer.pageLayout().paintRectPixels(kResolution).topLeft());
        const QFont titleFont = pointFont(15, true);
        const QFont textFont = pointFont(8.5);
        const QFont boldFont = pointFont(8.5, true);
        const QFont smallFont = pointFont(7.5);
        painter.setFont(textFont);
        // Measuring against the writer gives heights in page dots; metrics for the screen would be
        // far too small at this resolution.
        const int line = QFontMetrics(textFont, &writer).height();
        const int rowHeight = line * 17 / 10;
        const int headingHeight = rowHeight;
        const int footerHeight = line * 2;
        const int titleHeight = QFontMetrics(titleFont, &writer).height() * 3 / 2;
        // Room for the title, the header lines, the summary and one blank line. With a line of 40,
        // a title height of 100 and 4 header lines that is 100 + 40 * 5 + 40 = 340.
        const int headerHeight = titleHeight + line * int(content.header.size() + 1) + line;

        // The first page holds fewer rows than later ones, since only it gives up the title
        // block's height.
        const int first =
            rowsThatFit(page.height() - headerHeight - headingHeight - footerHeight, rowHeight);
        const int later = rowsThatFit(page.height() - headingHeight - footerHeight, rowHeight);
        const QList<PageRange> pages = paginate(int(content.cells.size()), first, later);
        const int padding = line / 3;
        // Figures and dates as wide as they need; the description takes the rest.
        QList<int> natural;
        // Every row is measured, not just one page's, so the columns line up across pages. Each
        // text is measured in the font it will be drawn in, as bold text is wider.
        for (qsizetype column = 0; column < content.baseWidths.size(); ++column) {
            int widest =
                QFontMetrics(boldFont, &writer).horizontalAdvance(content.captions.value(column));
            for (qsizetype row = 0; row < content.cells.size(); ++row) {
                const QFontMetrics metrics(content.bold.value(row) ? boldFont : textFont, &writer);
                widest = qMax(widest, metrics.horizontalAdvance(content.cells[row].value(column)));
            }
            // Drawing takes two paddings from a cell, and the third is slack against cutting. With
            // a padding of 13, a text 200 wide asks for 239 and gets 213 to draw in.
            natural.append(widest + 3 * padding);
        }
        const QList<int> widths = pageWidths(content.baseWidths, natural, page.width());

        // The caller sets the pen and this sets the font, so the metrics are taken after
        // setFont(). The fill spans the page's whole width, and a row with too few texts leaves
        // its last cells empty.
        auto drawRow = [&](int top, const QStringList& texts, bool isBold, const QColor& fill) {
            painter.fillRect(QRect(0, top, page.width(), rowHeight), fill);
            painter.setFont(isBold ? boldFont : textFont);
            const QFontMetrics metrics(painter.font(), &writer);
            int left = 0;
            for (qsizetype column = 0; column < widths.size(); ++column) {
                const QRect cell(left + padding, top, widths[column] - 2 * padding, rowHeight);
                const QString text =
                    metrics.elidedText(texts.value(column), Qt::ElideRight, cell.width());
                const bool right = content.rightAligned.value(column);
                painter.drawText(cell, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                                 text);
                left += widths[column];
            }
        };

        for (qsizetype index = 0; index < pages.size(); ++index) {
            // The writer opens with its first page ready; asking for one at index 0 would leave a
            // blank sheet in front.
            if (index > 0) {
                writer.newPage();
            }
            int top = 0;
            painter.setPen(theme.text);
            if (index == 0) {
                painter.setFont(titleFont);
                painter.setPen(theme.primary);
                painter.drawText(QRect(0, 0, page.width(), titleHeight),
                                 Qt::AlignLeft | Qt::AlignTop, content.title);
                top = titleHeight;
                painter.setPen(theme.text);
                for (const auto& [caption, value] : content.header) {
                    painter.setFont(boldFont);
                    const QString label = caption + QStringLiteral(": ");
                    painter.drawText(QRect(0, top, page.width(), line), Qt::AlignLeft, label);
                    // The value starts where the bold label ends, so the indent is measured in the
                    // bold font and the value is cut to what remains of the line.
                    const int indent = QFontMetrics(boldFont, &writer).horizontalAdvance(label);
                    painter.setFont(textFont);
                    painter.drawText(QRect(indent, top, page.width() - indent, line), Qt::AlignLeft,
                                     QFontMetrics(textFont, &writer)
                                         .elidedText(value, Qt::ElideRight, page.width() - indent));
                    top += line;
                }
                painter.setFont(textFont);
                painter.setPen(theme.muted);
                painter.drawText(QRect(0, top, page.width(), line), Qt::AlignLeft, content.summary);
                // Set to the height used for the page count rather than added up. In the example
                // of 340, the summary ends at 300 and the blank line fills the rest.
                top = headerHeight;
            }
            painter.setPen(theme.primary);
            drawRow(top, content.captions, true, theme.tableHeading);
            top += headingHeight;
            painter.setPen(theme.text);
            const PageRange range = pages[index];
            for (int row = range.first; row < range.first + range.count; ++row) {
                // The shading follows the row's number in the whole statement, not its place on
                // the page, so the stripes carry on across a page break.
                drawRow(top, content.cells.at(row), content.bold.value(row),
                        row % 2 == 0 ? theme.alternateRow : theme.surface);
                top += rowHeight;
            }
            painter.setPen(theme.divider);
            painter.drawLine(0, top, page.width(), top);

            // The foot: the title at the left, "n/m" at the right.
            painter.setFont(smallFont);
            painter.setPen(theme.muted);
            // The foot takes the last of the two lines kept for it; the other stays blank below
            // the rows.
            const QRect foot(0, page.height() - line, page.width(), line);
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, content.title);
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                             pageLabel(int(index) + 1, int(pages.size())));
        }
    }
    // Nothing reaches the path until the whole document is drawn. The exception is turned into the
    // return value here, so callers have one way to learn of a failure.
    try {
        writeWholeFile(path, buffer.data());
    } catch (const ExportFailure& failure) {
        if (error) {
            *error = failure.message();
        }
        return false;
    }
    return true;
}

}  // namespace carvela
