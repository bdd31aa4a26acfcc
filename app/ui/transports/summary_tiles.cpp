/*
 * Makes the home page's tiles from the summary row and works out how many fit on a line. Two
 * tables give each tile its field, caption and section; summaryTiles() walks the counts and then,
 * with finance access, the money fields, so table order is the order of the list. Counts are shown
 * as their text stands, while amounts go through moneyTileText().
 */
#include "ui/transports/summary_tiles.h"
#include "core/backoffice/session_view.h"

#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/money.h"

namespace carvela {

namespace {

struct TileSpec {
    const char* field;
    ClientTexts::Key caption;
    Section section;
};

constexpr TileSpec kCounts[] = {
    {"Transportes", "transports", Section::Confirmed},
    {"Proximos", "upcoming", Section::Agenda},
    {"Rascunhos", "draftCount", Section::Drafts},
    {"Pendentes", "pending", Section::Confirmed},
    {"Aceites", "accepted", Section::Confirmed},
    {"Realizados", "completed", Section::Confirmed},
    {"NaoFacturados", "unbilled", Section::Confirmed},
};

constexpr TileSpec kMoney[] = {
    {"Divida", "debtAmount", Section::Debt},
    {"PorFacturar", "unbilledAmount", Section::Confirmed},
};

}  // namespace

QString moneyTileText(const std::optional<QString>& text, const QString& language) {
    try {
        const MoneyValue value = financialMoney(text);
        const mpz_class cents = roundedCents(value);
        // A negative amount that rounds to no cents is shown as a plain zero.
        return AppFormats(language).euros(cents, value < 0 && cents != 0);
    } catch (const FormatFailure&) {
        return QStringLiteral("—");
    }
}

QList<SummaryTile> summaryTiles(const Row& summary, const Session& session) {
    const QString language = sessionLanguage(session);
    const ClientTexts texts(language);
    QList<SummaryTile> tiles;
    for (const auto& spec : kCounts) {
        const QString field = QString::fromLatin1(spec.field);
        // A missing count reads "0"; a missing amount below is passed on as missing and left to
        // moneyTileText().
        tiles.append({field, summary.find(field).value_or(QStringLiteral("0")), texts[spec.caption],
                      spec.section, false});
    }
    if (SessionView::of(session).financeAccess) {
        for (const auto& spec : kMoney) {
            const QString field = QString::fromLatin1(spec.field);
            tiles.append({field, moneyTileText(summary.find(field), language), texts[spec.caption],
                          spec.section, true});
        }
    }
    return tiles;
}

QString updatedText(const Row& summary, const QString& language) {
    QString time = summary.value(QStringLiteral("Actualizado"));
    if (time.isEmpty()) {
        return QString();
    }
    // replace() changes the local copy of the time, not the row.
    return ClientTexts(language)["updated"] + QStringLiteral(": ") +
           time.replace(QLatin1Char('T'), QLatin1Char(' '));
}

int tileColumns(int width) {
    // Below kOneTileALine half a page cannot hold an amount in the tiles' type.
    return width >= 700 ? 3 : width >= kOneTileALine ? 2 : 1;
}

int tileWidth(int width) {
    const int columns = tileColumns(width);
    // 48 is the page's side margins and 12 the gap between tiles. The division drops the
    // remainder, so a width of 700 gives (700 - 48 - 24) / 3 = 209.
    return (width - 48 - 12 * (columns - 1)) / columns;
}

}  // namespace carvela
