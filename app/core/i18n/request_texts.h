/*
 * Gives the request screens their texts in one language, fixed when the object is built, and turns
 * that language into a code and a QLocale. A key written in the source becomes a position in keys
 * at compile time; at run time the inherited operator[] takes the text at that position from the
 * list that textList picks out of lists(). No rule is set here, so TextRule::Common applies: "US"
 * reads the "GB" texts. code() and locale() skip that substitution, so the same object still
 * answers "US" and en-US.
 */
#pragma once

#include "core/i18n/text_table.h"

#include <QLocale>
#include <QString>

namespace carvela {

// The table object of the request screens, and the owner of the language
// operations the other screens use on any language.
class RequestTexts : public TextTable<RequestTexts> {
public:
    // The order is part of the data: each list in lists() must hold its texts in this same order,
    // since only the position links a key to its text. "newTransport" is position 1, so it reads
    // the second text of a list. Inserting or moving a key here without the same change in every
    // list shifts the texts after it, and the build does not notice; a list too short for a
    // position gives an empty string.
    static constexpr std::array<std::string_view, 41> keys = {"title",
                                                              "newTransport",
                                                              "combinedPrices",
                                                              "agreedPrice",
                                                              "origin",
                                                              "destination",
                                                              "cargo",
                                                              "price",
                                                              "name",
                                                              "phone",
                                                              "quantity",
                                                              "freights",
                                                              "guide",
                                                              "transport",
                                                              "date",
                                                              "cancel",
                                                              "confirm",
                                                              "confirmRequest",
                                                              "confirmation",
                                                              "draft",
                                                              "back",
                                                              "positive",
                                                              "integer",
                                                              "unconfirmed",
                                                              "required",
                                                              "saved",
                                                              "timeout",
                                                              "error",
                                                              "retry",
                                                              "empty",
                                                              "noResults",
                                                              "clear",
                                                              "search",
                                                              "all",
                                                              "choose",
                                                              "count",
                                                              "refresh",
                                                              "dateError",
                                                              "readError",
                                                              "notConfirmed",
                                                              "cancelNotConfirmed"};
    // Must contain a "PT" list, the last resort of the Common rule for a code without its own.
    // textList returns a reference into this hash, so it has to outlive the call.
    static const TextLists& lists();

    using TextTable::TextTable;

    // languageCode of the held language.
    QString code() const;
    // The locale of that code (en-US for "US", pt-BR for "BR", pt-PT by default).
    QLocale locale() const;

    // The text of key with its %1 replaced by id, inserted as received.
    QString withId(Key key, const QString& id) const;
    // The text of "count" with the numbers shown (%1) and in all (%2) in decimal.
    QString count(qint64 shown, qint64 total) const;
};

}  // namespace carvela
