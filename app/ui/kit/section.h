#pragma once

#include <QString>

namespace carvela {

// The sections of the Shell. The numbers are part of what the Shell shows to
// the outside: the pages' automation keys are "section-<number>".
enum class Section : int {
    Menu = 0,  // the compact layout's full menu; the summary in the wide one
    Home = 1,
    Unused = 2,  // no control opens it
    Agenda = 3,
    Statement = 4,
    Debt = 5,
    Assistant = 6,
    Request = 7,
    Drafts = 8,
    Confirmed = 9,
    Settings = 10,  // pushes the Settings screen; the section stays
    Help = 11,      // pushes the help guide; the section stays
    History = 12,
};

constexpr int sectionNumber(Section section) {
    return static_cast<int>(section);
}

// The page's automation key, "section-3".
inline QString sectionKey(Section section) {
    return QStringLiteral("section-%1").arg(sectionNumber(section));
}

}  // namespace carvela
