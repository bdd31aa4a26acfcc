#include "utils.h"

#include <QTest>

using namespace carvela::host;

class TestHostArguments : public QObject {
    Q_OBJECT
private slots:
    void argumentsArriveAsUtf8WithoutTheProgramName() {
        QByteArray program("carvela");
        QByteArray plain("--flag");
        QByteArray accented("Jo\xc3\xa3o");
        QByteArray broken("ab\xff\xfe");
        char* argv[] = {program.data(), plain.data(), accented.data(), broken.data(), nullptr};
        const QStringList arguments = commandLineArguments(4, argv);
        QCOMPARE(arguments, QStringList({"--flag", QString::fromUtf8("João"), QString()}));
    }
};

QTEST_GUILESS_MAIN(TestHostArguments)
#include "tst_host_arguments.moc"
