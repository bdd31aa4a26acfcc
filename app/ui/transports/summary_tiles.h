#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "ui/kit/section.h"

#include <QList>
#include <QString>
#include <optional>

namespace carvela {

// One tile of the home page: a figure above its caption, opening a section.
struct SummaryTile {
    QString field;  // the summary field it shows
    QString value;  // the figure as shown
    QString caption;
    Section section = Section::Menu;  // opened by a tap
    bool money = false;
};

// The seven count tiles and, for level "7", the two money tiles.
QList<SummaryTile> summaryTiles(const Row& summary, const Session& session);

// A money field as a euro amount rounded to cents; "—" when the text does
// not read as money, so one bad figure never hides the rest of the page.
QString moneyTileText(const std::optional<QString>& text, const QString& language);

// "Atualizado: 2024-05-14 10:30:00", or "" when the summary has no time.
QString updatedText(const Row& summary, const QString& language);

// Tiles a line and the width of one, for the width available to the page:
// three from 700, two from kOneTileALine, else one.
inline constexpr int kOneTileALine = 480;
int tileColumns(int width);
int tileWidth(int width);

}  // namespace carvela
