#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace carvela {

// The keyboard commands of the signed-in window. The Shell binds them and the
// help guide lists them, both from here, so a key changes in one place.
enum class KeyCommand {
    Search,    // focus the page's search field
    Reload,    // read the page again
    Sections,  // Alt+1 … Alt+9: the menu's sections in its order
    Settings,  // open the Settings screen
    Export,    // export the page's list
    Back,      // the page's back arrow, or its previous step
    Help,      // open the help guide
    Move,      // to the next or previous control (the toolkit's own)
    Activate,  // press the control that has the keyboard (the toolkit's own)
};

// The commands in the order the help guide lists them.
const QList<KeyCommand>& keyCommands();

// The keys of a command; Sections gives Alt+1 to Alt+9.
QList<QKeySequence> commandKeys(KeyCommand command);

// The key that opens the menu's n-th section (1 to 9).
QKeySequence sectionShortcut(int n);

// How the desktop writes the keys of a command ("Ctrl+F", "F5, Ctrl+R",
// "Alt+1 … Alt+9"), in the toolkit's own translation of the key names.
QString commandKeyText(KeyCommand command);

// The name of a command in the help guide's text table.
QString commandTextKey(KeyCommand command);

}  // namespace carvela
