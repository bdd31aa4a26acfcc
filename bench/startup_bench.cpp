// Time from process start to the first frame of the carvela window, against a
// bare Qt Widgets window, the same with one label, and the sign-in screen's
// widgets in plain Qt (login_floor, the floor of that frame), as the median
// of repeated runs taken in turn; prints the ratios.
//   startup_bench [runs]   (uses the platform in QT_QPA_PLATFORM, e.g. offscreen or xcb)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double runOnce(const QString& program, const QStringList& arguments = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CARVELA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    // A runtime folder of its own: a copy the user has open must not answer instead.
    static QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("first frame")) {
            const double ms = timer.nsecsElapsed() / 1e6;
            process.waitForFinished(10000);
            return ms;
        }
    }
    std::fprintf(stderr, "%s printed no first frame\n", qPrintable(program));
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QDir here(QCoreApplication::applicationDirPath());
    const QString carvela = here.absoluteFilePath(QStringLiteral("../carvela"));
    const QString bare = here.absoluteFilePath(QStringLiteral("bare_window"));
    const QString floor = here.absoluteFilePath(QStringLiteral("login_floor"));

    const QStringList text{QStringLiteral("--text")};
    std::vector<double> app;
    std::vector<double> baseline;
    std::vector<double> withText;
    std::vector<double> floors;
    runOnce(carvela);  // warm the file cache once for each
    runOnce(bare);
    runOnce(bare, text);
    runOnce(floor);
    for (int i = 0; i < runs; ++i) {
        app.push_back(runOnce(carvela));
        baseline.push_back(runOnce(bare));
        withText.push_back(runOnce(bare, text));
        floors.push_back(runOnce(floor));
    }
    const double a = median(app);
    const double b = median(baseline);
    const double t = median(withText);
    const double f = median(floors);
    std::printf("carvela first frame:      median %.1f ms over %d runs\n", a, runs);
    std::printf("bare Qt window:           median %.1f ms\n", b);
    std::printf("bare window, one label:   median %.1f ms (fonts set up)\n", t);
    std::printf("sign-in widgets, plain Qt: median %.1f ms (the floor)\n", f);
    std::printf("ratio to the bare window: %.2fx\n", a / b);
    std::printf("ratio to the labelled one: %.2fx\n", a / t);
    std::printf("ratio to the floor:       %.2fx (goal: at most 1.25x)\n", a / f);
    return a > 0 && b > 0 && t > 0 && f > 0 ? 0 : 1;
}
