#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the company-record page, by key. The failure codes of the record's
// actions are keys too (find them with find). "US" and "BR" read Portuguese,
// like any code without a list of its own.
class EntityProfileTexts : public TextTable<EntityProfileTexts> {
public:
    static constexpr std::array<std::string_view, 35> keys = {
        "title",        "explain",       "pending",
        "sent",         "send",          "loadError",
        "saveError",    "readOnly",      "shared",
        "empty",        "invalid",       "conflict",
        "address",      "contact",       "name",
        "Morada1",      "Numero",        "Morada2",
        "Localidade",   "Codigo_Postal", "Descricao_Postal",
        "phone",        "mobile",        "email",
        "extension",    "demo",          "noChanges",
        "notConfirmed", "review",        "field",
        "current",      "proposed",      "edit",
        "back",         "refresh"};
    static const TextLists& lists();
    static constexpr TextRule rule = TextRule::NoSubstitution;

    using TextTable::TextTable;
};

}  // namespace carvela
