#pragma once

#include <QString>
#include <QStringList>

namespace carvela::host {

// What the program was asked to do on its command line. Read before any
// window system is opened, so that --help and --version work without a display.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    QString error;  // with Fail: what was wrong, for standard error
};

// Reads the arguments without the program name. The toolkit's own options
// (-platform NAME, -style NAME, ...) are left for the toolkit.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText();
QString versionText();

}  // namespace carvela::host
