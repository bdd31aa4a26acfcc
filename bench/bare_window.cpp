// The smallest Qt Widgets program with a window of the main window's size:
// prints "first frame" once the window is shown and leaves.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::printf("first frame\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return application.exec();
}
