#pragma once

#include <QStringList>

namespace carvela::host {

// Attaches to the parent's console, or opens one under a debugger, so the
// app's diagnostics are seen (Windows; elsewhere the streams are inherited).
void createAndAttachConsole();

// True once createAndAttachConsole() reopened the standard streams on a
// console; the app library's streams are then resynchronised when it loads.
bool standardStreamsReopened();

// The command-line arguments without the program name, as UTF-8 texts; an
// argument that cannot be converted becomes the empty text.
QStringList commandLineArguments(int argc, char** argv);

// The conversion of one argument from the platform's encoding.
QString argumentToUtf8(const char* argument);

}  // namespace carvela::host
