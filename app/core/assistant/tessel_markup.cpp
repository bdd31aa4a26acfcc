/*
 * Reduces the markup in an answer to plain text and at most one table, for display and for the
 * clipboard. layout() looks for the first table and parses that part as XML, while the text around
 * it goes through plain(). If no usable rows come out, the whole text takes the plain() path
 * instead. copyText() builds on layout(), so both agree on what counts as a table.
 */
#include "core/assistant/tessel_markup.h"

#include "core/backoffice/xml_document.h"

#include <QRegularExpression>

namespace carvela::tessel_markup {

QString plain(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("<(?:br\\s*/?|/p|/div|/li|/tr)>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString out = text;
    // Must run before the general tag removal, which would delete these tags without leaving a
    // line break.
    out.replace(breaks, QStringLiteral("\n"));
    out.remove(tags);
    // Entities are decoded once the tags are gone; an escaped less-than sign decoded earlier could
    // be taken for the start of a tag and removed with the text after it.
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    return out.trimmed();
}

TesselAnswerLayout layout(const QString& text) {
    // The lazy match stops at the first closing table tag, and [\s\S] lets it run across line
    // breaks.
    static const QRegularExpression table(QStringLiteral("<table\\b[^>]*>[\\s\\S]*?</table>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = table.match(text);
    TesselAnswerLayout result;
    if (!match.hasMatch()) {
        result.before = plain(text);
        return result;
    }
    QString markup = match.captured();
    // XML does not predefine this entity, so it is replaced before parsing.
    markup.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    const std::optional<XmlDocument> document = XmlDocument::parse(markup);
    QList<QStringList> rows;
    if (document) {
        for (const auto row : document->elements(u"tr")) {
            QStringList cells;
            for (const auto cell : document->childElements(row)) {
                const QString& name = document->name(cell);
                if (name == QLatin1String("td") || name == QLatin1String("th")) {
                    cells << document->innerText(cell);
                }
            }
            if (!cells.isEmpty()) {
                rows << cells;
            }
        }
    }
    if (rows.isEmpty()) {
        result.before = plain(text);
        return result;
    }
    // The first row with cells sets the width: with rows of 2, 1 and 3 cells, the second gains an
    // empty cell and the third loses its last.
    const qsizetype columns = rows.first().size();
    for (QStringList& row : rows) {
        row.resize(columns);  // shorter rows get empty cells, longer ones lose theirs
    }
    result.rows = std::move(rows);
    result.before = plain(text.left(match.capturedStart()));
    result.after = plain(text.mid(match.capturedEnd()));
    return result;
}

QString copyText(const QString& text) {
    const TesselAnswerLayout shown = layout(text);
    QStringList parts;
    if (!shown.before.isEmpty()) {
        parts << shown.before;
    }
    if (shown.hasTable()) {
        QStringList lines;
        for (const QStringList& row : shown.rows) {
            QStringList cells;
            for (const QString& cell : row) {
                cells << cell.simplified();  // its own tabs and breaks would split the row
            }
            lines << cells.join(QLatin1Char('\t'));
        }
        parts << lines.join(QLatin1Char('\n'));
    }
    if (!shown.after.isEmpty()) {
        parts << shown.after;
    }
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace carvela::tessel_markup
