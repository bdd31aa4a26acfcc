#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// The guide's title, buttons and the explanation of each step.
class HelpGuideTexts : public TextTable<HelpGuideTexts> {
public:
    static constexpr std::array<std::string_view, 9> keys = {
        "title", "next", "previous", "finish", "body0", "body1", "body2", "body3", "body4"};
    static const TextLists& lists();
    using TextTable::TextTable;
};

// The note below each step's explanation.
class HelpNoteTexts : public TextTable<HelpNoteTexts> {
public:
    static constexpr std::array<std::string_view, 5> keys = {"note0", "note1", "note2", "note3",
                                                             "note4"};
    static const TextLists& lists();
    using TextTable::TextTable;
};

// The keyboard section of the guide: its heading, then what each command does.
class HelpKeyTexts : public TextTable<HelpKeyTexts> {
public:
    static constexpr std::array<std::string_view, 10> keys = {
        "keyboard", "search", "reload", "sections", "settings",
        "export",   "back",   "help",   "move",     "activate"};
    static const TextLists& lists();
    using TextTable::TextTable;
};

// Texts of the help guide.
class HelpTexts {
public:
    static constexpr int stepCount = 5;

    explicit HelpTexts(QString language) : m_language(std::move(language)) {}

    // The code whose lists are read: "US" reads "GB", "BR" reads "PT", and a
    // code the table does not hold reads "PT".
    QString code() const;
    QString title() const { return guide()["title"]; }
    QString next() const { return guide()["next"]; }
    QString previous() const { return guide()["previous"]; }
    QString finish() const { return guide()["finish"]; }
    // The step's explanation, a blank line, then its note.
    QString body(int step) const;
    // The heading of the keyboard section and what a command does there.
    QString keyboard() const { return HelpKeyTexts(m_language)["keyboard"]; }
    QString command(HelpKeyTexts::Key key) const { return HelpKeyTexts(m_language)[key]; }

private:
    HelpGuideTexts guide() const { return HelpGuideTexts(m_language); }
    QString m_language;
};

}  // namespace carvela
