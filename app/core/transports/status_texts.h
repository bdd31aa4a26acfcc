#pragma once

#include "core/backoffice/row.h"
#include "core/i18n/text_table.h"

#include <QString>
#include <optional>

namespace carvela {

// The labels of the six transport states.
class StatusLabelTexts : public TextTable<StatusLabelTexts> {
public:
    static constexpr std::array<std::string_view, 6> keys = {
        "confirmed", "planned", "pending", "inProgress", "completed", "cancelled"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

// Turns the status of a transport row into one label in the user's language.
// The planning staff type the status freely (any of the fifteen languages, any
// case, with or without Portuguese accents); six transport states and four
// request states are recognised, anything else is shown as typed.
class StatusTexts {
public:
    // The Session's Lingua ("PT" when the Session has none).
    explicit StatusTexts(QString language = QStringLiteral("PT"));

    // Trimmed, fully lower-cased, Portuguese accents folded.
    static QString normalized(const QString& text);

    // Label of one of the six transport status keys: "confirmed", "planned",
    // "pending", "inProgress", "completed", "cancelled".
    QString operator[](StatusLabelTexts::Key key) const;

    // The text to show as the status of a transport row.
    QString label(const Row& row) const;
    QString label(const std::optional<QString>& description,
                  const std::optional<QString>& code) const;

    // The key a normalised text is recognised as, among the six transport keys
    // (aliases first, then every translated label); empty when none.
    static QString transportKey(const QString& normalizedText);

    const QString& language() const { return m_language; }

private:
    QString m_language;
};

}  // namespace carvela
