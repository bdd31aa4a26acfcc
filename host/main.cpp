// The desktop host: opens the main window and runs the app from data/app.so.

#include "app_window.h"
#include "project.h"
#include "utils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#ifdef _WIN32
#include <objbase.h>
#endif

namespace {

// For start-up measurements: report the first shown frame and leave.
void exitAfterFirstFrameWhenAsked(carvela::host::AppWindow& window) {
    if (qEnvironmentVariableIsEmpty("CARVELA_EXIT_AFTER_FIRST_FRAME")) {
        return;
    }
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [&window] {
        if (window.handle() && window.handle()->isVisible()) {
            std::printf("first frame\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    poll->start(1);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace carvela::host;
    createAndAttachConsole();
#ifdef _WIN32
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carvela"));
    QApplication::setOrganizationName(QStringLiteral("Carvela"));
    // Only the close of the main window ends the loop, never a dialog's.
    QApplication::setQuitOnLastWindowClosed(false);

    Project project(QStringLiteral("data"), commandLineArguments(argc, argv));
    AppWindow window(project);
    if (!window.create(QStringLiteral("Carvela"), {10, 10}, {1280, 720})) {
        return 1;
    }
    window.setQuitOnClose(true);
    exitAfterFirstFrameWhenAsked(window);

    const int code = application.exec();
#ifdef _WIN32
    ::CoUninitialize();
#endif
    return code;
}
