/*
 * Turns a KeyCommand into its key sequences, into the text that shows them and into its name in a
 * text table. commandKeyText formats what commandKeys returns, so the shown keys follow a change
 * made there. A new command has to be added to the keyCommands list and to both switches;
 * otherwise it is not listed, or gives an empty result.
 */
#include "ui/kit/key_commands.h"

#include <QStringList>

namespace carvela {

const QList<KeyCommand>& keyCommands() {
    // Built on the first call and shared by later ones, so callers may hold the reference.
    static const QList<KeyCommand> commands = {
        KeyCommand::Search,   KeyCommand::Reload, KeyCommand::Sections,
        KeyCommand::Settings, KeyCommand::Export, KeyCommand::Back,
        KeyCommand::Help,     KeyCommand::Move,   KeyCommand::Activate,
    };
    return commands;
}

QKeySequence sectionShortcut(int n) {
    // The digits follow one another in Qt::Key, so 3 gives Alt+3. The range is not checked: 10
    // would give Alt with the colon, the key value after 9.
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_0 + n)));
}

QList<QKeySequence> commandKeys(KeyCommand command) {
    switch (command) {
        case KeyCommand::Search:
            return {QKeySequence(Qt::CTRL | Qt::Key_F)};
        case KeyCommand::Reload:
            return {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)};
        case KeyCommand::Sections: {
            QList<QKeySequence> keys;
            for (int n = 1; n <= 9; ++n) {
                keys.append(sectionShortcut(n));
            }
            return keys;
        }
        case KeyCommand::Settings:
            return {QKeySequence(Qt::CTRL | Qt::Key_Comma)};
        case KeyCommand::Export:
            return {QKeySequence(Qt::CTRL | Qt::Key_E)};
        case KeyCommand::Back:
            return {QKeySequence(Qt::Key_Escape)};
        case KeyCommand::Help:
            return {QKeySequence(Qt::Key_F1)};
        case KeyCommand::Move:
            return {QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)};
        case KeyCommand::Activate:
            return {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return)};
    }
    return {};
}

QString commandKeyText(KeyCommand command) {
    const QList<QKeySequence> keys = commandKeys(command);
    // Nine keys would make a long text, so only the two ends are written. constFirst and constLast
    // need a list that is not empty, which the loop in commandKeys ensures.
    if (command == KeyCommand::Sections) {
        return keys.constFirst().toString(QKeySequence::NativeText) + QStringLiteral(" … ") +
               keys.constLast().toString(QKeySequence::NativeText);
    }
    QStringList texts;
    for (const QKeySequence& key : keys) {
        texts.append(key.toString(QKeySequence::NativeText));
    }
    return texts.join(QStringLiteral(", "));
}

// These are lookup names, not text for the user: changing one means changing the text table too.
QString commandTextKey(KeyCommand command) {
    switch (command) {
        case KeyCommand::Search:
            return QStringLiteral("search");
        case KeyCommand::Reload:
            return QStringLiteral("reload");
        case KeyCommand::Sections:
            return QStringLiteral("sections");
        case KeyCommand::Settings:
            return QStringLiteral("settings");
        case KeyCommand::Export:
            return QStringLiteral("export");
        case KeyCommand::Back:
            return QStringLiteral("back");
        case KeyCommand::Help:
            return QStringLiteral("help");
        case KeyCommand::Move:
            return QStringLiteral("move");
        case KeyCommand::Activate:
            return QStringLiteral("activate");
    }
    return {};
}

}  // namespace carvela
