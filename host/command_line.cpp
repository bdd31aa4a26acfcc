/*
 * Decides from the arguments whether the program runs, shows help or its version, or stops with an
 * error. A single pass from left to right returns at the first argument that settles the matter;
 * reaching the end, or a bare --, leaves the default action, Run. Toolkit options are matched
 * against two tables, one for options that take a value and one for plain flags, only to let them
 * through. The argument list itself is not changed.
 */
#include "command_line.h"

#include <algorithm>
#include <array>

#ifndef CARVELA_HOST_VERSION
// Used when the build defines no version.
#define CARVELA_HOST_VERSION "0.0.0"
#endif

namespace carvela::host {

namespace {

// The options that QGuiApplication and QApplication read themselves.
constexpr std::array kToolkitOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme",
    "plugin",      "qmljsdebugger",      "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",
    "display",     "geometry",           "style",
    "stylesheet"};
constexpr std::array kToolkitFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The length is a template parameter because the two tables differ in size. Names must match in
// full, including case.
template <std::size_t N>
bool contains(const std::array<const char*, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const char* known) { return name == QLatin1String(known); });
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            break;  // the rest is not read as options
        }
        // A lone - and an empty argument count as plain arguments too.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            continue;  // passed on to the app, which ignores it
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            // Help wins over everything after it; an earlier mistake still fails.
            result.action = CommandLine::Action::ShowHelp;
            return result;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        }
        // The toolkit accepts both -name and --name, and -name=value.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // For --style=fusion the name is first "style=fusion"; the sign is at index 5, and cutting
        // there leaves "style".
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool inlineValue = equals >= 0;
        if (inlineValue) {
            name.truncate(equals);
        }
        if (contains(kToolkitOptionsWithValue, name)) {
            // With -platform xcb the index moves on to xcb, so the value is never read as an
            // option, even if it starts with a dash. With -platform=xcb the first test fails and
            // the index stays. A -platform at the very end is an error.
            if (!inlineValue && ++i >= arguments.size()) {
                result.action = CommandLine::Action::Fail;
                result.error = QStringLiteral("option '%1' needs a value").arg(argument);
                return result;
            }
            continue;
        }
        // A flag takes no value, so -reverse=1 falls through to the unknown option error.
        if (contains(kToolkitFlags, name) && !inlineValue) {
            continue;
        }
        result.action = CommandLine::Action::Fail;
        // Quotes the argument as typed, with its dashes and any value.
        result.error = QStringLiteral("unknown option '%1'").arg(argument);
        return result;
    }
    return result;
}

QString usageText() {
    return QStringLiteral(
        "Usage: carvela [OPTION]...\n"
        "Follow your transports, request new ones and check your account with the carrier.\n"
        "\n"
        "  -h, --help      show this help and exit\n"
        "  -v, --version   show the version and exit\n"
        "\n"
        "The toolkit's own options, such as -platform NAME and -style NAME, are accepted too.\n"
        "A second start raises the window that is already open.\n");
}

QString versionText() {
    return QStringLiteral("Carvela %1\n").arg(QLatin1String(CARVELA_HOST_VERSION));
}

}  // namespace carvela::host
