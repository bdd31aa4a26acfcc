// The desktop host: opens the main window and runs the app from data/app.so.

#include "app_window.h"
#include "command_line.h"
#include "project.h"
#include "single_instance.h"
#include "utils.h"

#include "carvela/build_settings.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#ifdef _WIN32
#include <objbase.h>
#endif

namespace {

using namespace carvela::host;

// For start-up measurements: report the first shown frame and leave.
void exitAfterFirstFrameWhenAsked(AppWindow& window) {
    if (qEnvironmentVariableIsEmpty("CARVELA_EXIT_AFTER_FIRST_FRAME")) {
        return;
    }
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [&window] {
#ifdef _WIN32
        const bool visible = window.handle() && ::IsWindowVisible(window.handle());
#else
        const bool visible = window.handle() && window.handle()->isVisible();
#endif
        if (visible) {
            std::printf("first frame\n");
            std::fflush(stdout);
#ifdef _WIN32
            ::PostQuitMessage(0);
#else
            QCoreApplication::exit(0);
#endif
        }
    });
    poll->start(1);
}

// Answers --help, --version and mistakes before any window system is opened.
// Returns the exit code, or -1 to go on.
int answerCommandLine(int argc, char** argv) {
    const CommandLine options = parseCommandLine(commandLineArguments(argc, argv));
    switch (options.action) {
        case CommandLine::Action::Run:
            return -1;
        case CommandLine::Action::ShowHelp:
            std::fputs(qPrintable(usageText()), stdout);
            return 0;
        case CommandLine::Action::ShowVersion:
            std::fputs(qPrintable(versionText()), stdout);
            return 0;
        case CommandLine::Action::Fail:
            std::fprintf(stderr, "carvela: %s\n", qPrintable(options.error));
            std::fputs(qPrintable(usageText()), stderr);
            return 2;
    }
    return -1;
}

// The installed theme's icon where there is one; else the same pictures built
// into the program, so that an uninstalled build has its icon too.
QIcon applicationIcon() {
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        builtIn.addFile(QStringLiteral(":/carvela/icons/%1.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QString::fromLatin1(carvela::build::appId), builtIn);
}

int runMessageLoop(QApplication& application) {
#ifdef _WIN32
    // The window's own loop; Qt's events arrive through it as window messages.
    Q_UNUSED(application);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
#else
    return application.exec();
#endif
}

int run(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carvela"));
    QApplication::setOrganizationName(QStringLiteral("Carvela"));
    // The installed desktop file's name: the Wayland app id and the X11 hint
    // by which docks and task switchers group the window with its launcher.
    QApplication::setDesktopFileName(QString::fromLatin1(carvela::build::appId));
    // Only the close of the main window ends the loop, never a dialog's.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    switch (instance.claim()) {
        case SingleInstance::Outcome::ActivatedOther:
            std::printf("Carvela is already running: its window was brought to the front.\n");
            return 0;
        case SingleInstance::Outcome::OtherNotAnswering:
            std::fprintf(stderr, "carvela: Carvela is already running but does not answer.\n");
            return 1;
        case SingleInstance::Outcome::First:
        case SingleInstance::Outcome::Unguarded:
            break;
    }

    Project project(QStringLiteral("data"), commandLineArguments(argc, argv));
    AppWindow window(project);
    QObject::connect(&instance, &SingleInstance::activationRequested, &instance,
                     [&window] { window.bringToFront(); });
    if (!window.create(QStringLiteral("Carvela"), {10, 10}, {1280, 720})) {
        return 1;
    }
    // Setting the icon decodes all six of its pictures; the first frame shows none.
    window.afterFirstShow([] { QApplication::setWindowIcon(applicationIcon()); });
    window.setQuitOnClose(true);
    exitAfterFirstFrameWhenAsked(window);
    return runMessageLoop(application);
}

}  // namespace

int main(int argc, char** argv) {
    createAndAttachConsole();
    if (const int code = answerCommandLine(argc, argv); code >= 0) {
        return code;
    }
#ifdef _WIN32
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    const int code = run(argc, argv);
#ifdef _WIN32
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
#endif
    return code;
}
