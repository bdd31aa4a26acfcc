#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the help guide: a main list (title, buttons, step bodies) and a
// list of notes, one per step.
class HelpTexts {
public:
    static constexpr int stepCount = 5;

    explicit HelpTexts(QString language) : m_language(std::move(language)) {}

    // The code whose lists are read: "US" reads "GB", "BR" reads "PT", and a
    // code the table does not hold reads "PT".
    QString code() const;
    QString title() const;
    QString next() const;
    QString previous() const;
    QString finish() const;
    // The step's explanation, a blank line, then its note.
    QString body(int step) const;
    // The heading of the keyboard section and what a command does there
    // ("search", "reload", "sections", "settings", "export", "back", "help",
    // "move", "activate").
    QString keyboard() const;
    QString command(const QString& key) const;

    static const TextTableData& mainData();
    static const TextTableData& notesData();
    static const TextTableData& keysData();

private:
    QString main(qsizetype position) const;
    QString m_language;
};

}  // namespace carvela
