/*
 * Declares the captions of the Settings screen as a table with twelve keys and one list of texts
 * per language, looked up through TextTable.
 */
#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the Settings screen.
class ClientSettingsTexts : public TextTable<ClientSettingsTexts> {
public:
    // The position of a key is its only tie to the strings in a language row, which carry no
    // names. A new key therefore needs the size raised and a string at the same position in each
    // row. With more names than the size the array does not compile; with fewer, the last entries
    // are empty names.
    static constexpr std::array<std::string_view, 12> keys = {"save",
                                                              "language",
                                                              "biometric",
                                                              "biometricSubtitle",
                                                              "biometricAutomatic",
                                                              "biometricAutomaticSubtitle",
                                                              "updates",
                                                              "updatesSubtitle",
                                                              "look",
                                                              "lookSystem",
                                                              "lookLight",
                                                              "lookDark"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
