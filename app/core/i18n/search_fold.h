#pragma once

#include <QString>
#include <QStringView>

namespace carvela {

// The form in which search fields compare: case and accents folded alike in
// every language ("Cerâmica" and "CERAMICA" both give "ceramica", "Köln"
// gives "koln", "Straße" gives "strasse"); letters that have no accent to drop
// but are written otherwise on a plain keyboard are spelled out ("ø" is "o",
// "æ" is "ae"). A text and a search both go through it, so a search matches
// where its folded form is a part of the text's.
QString foldForSearch(QStringView text);

}  // namespace carvela
