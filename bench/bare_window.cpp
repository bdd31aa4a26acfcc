// The smallest Qt Widgets program with a window of the main window's size:
// prints "first frame" once the window is shown and leaves. With --text it
// also shows one line of text, so that font set-up is counted on both sides.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setGeometry(10, 10, 1280, 720);
    if (application.arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("Carvela"), &window);
        label->move(20, 20);
    }
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::printf("first frame\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return application.exec();
}
