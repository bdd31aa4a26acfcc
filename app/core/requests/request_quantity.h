#pragma once

#include <QString>
#include <optional>

namespace carvela {

// The one form in which a quantity goes to the back office: digits without
// leading zeros, and a "." followed by the fraction only when there is one,
// without trailing zeros ("12,50" → "12.5", ".5" → "0.5", "12." → "12",
// "0,0001" → "0.0001"). Every text the form accepts has exactly one such
// form, so the back office never sees the way it was typed. nullopt for a
// text that is not a plain decimal number above zero ("," read as ".").
std::optional<QString> canonicalQuantity(const QString& text);

}  // namespace carvela
