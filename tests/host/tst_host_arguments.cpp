/*
 * Checks the two steps that turn the raw argv into a decision before any toolkit object exists.
 * The first test covers the conversion to QStringList, the second feeds such lists straight to
 * parseCommandLine and compares the action and the error text. The second is driven by the table
 * in its _data function, which the test framework runs first.
 */
#include "command_line.h"
#include "support/test_main.h"
#include "utils.h"

#include <QTest>

namespace tst_host_arguments {

using namespace carvela::host;

class TestHostArguments : public QObject {
    Q_OBJECT
private slots:
    void argumentsArriveAsUtf8WithoutTheProgramName() {
        QByteArray program("carvela");
        QByteArray plain("--flag");
        QByteArray accented("Jo\xc3\xa3o");
        QByteArray broken("ab\xff\xfe");
        // The count passed below is 4 and the program name is dropped, so three strings are
        // expected. Bytes that are not valid UTF-8 still yield an entry, an empty one, so later
        // arguments keep their positions.
        char* argv[] = {program.data(), plain.data(), accented.data(), broken.data(), nullptr};
        const QStringList arguments = commandLineArguments(4, argv);
        QCOMPARE(arguments, QStringList({"--flag", QString::fromUtf8("João"), QString()}));
    }

    void optionsAreReadBeforeTheToolkitStarts_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("error");
        using A = CommandLine::Action;
        // The error defaults to empty, so rows that run or show something also demand that no
        // error text is set. The action travels as int to match the column type that QFETCH asks
        // for.
        const auto row = [](const char* name, QStringList arguments, A action, QString error = {}) {
            QTest::newRow(name) << arguments << int(action) << error;
        };
        row("nothing", {}, A::Run);
        row("plain words go to the app", {"one", "-"}, A::Run);
        row("help", {"--help"}, A::ShowHelp);
        row("short help", {"-h"}, A::ShowHelp);
        row("version", {"--version"}, A::ShowVersion);
        row("short version", {"-v"}, A::ShowVersion);
        row("toolkit option and value", {"-platform", "offscreen", "-reverse"}, A::Run);
        row("toolkit option with =", {"--style=fusion"}, A::Run);
        // The value is consumed together with -style, so --version here must not lead to
        // ShowVersion.
        row("toolkit value is not read as an option", {"-style", "--version"}, A::Run);
        row("toolkit option lacking its value", {"-platform"}, A::Fail,
            "option '-platform' needs a value");
        row("unknown long option", {"--bogus"}, A::Fail, "unknown option '--bogus'");
        row("unknown short option", {"-x"}, A::Fail, "unknown option '-x'");
        row("a flag takes no value", {"-reverse=1"}, A::Fail, "unknown option '-reverse=1'");
        row("first of a mistake and help wins", {"--bogus", "--help"}, A::Fail,
            "unknown option '--bogus'");
        row("after -- nothing is an option", {"--", "--bogus"}, A::Run);
    }

    void optionsAreReadBeforeTheToolkitStarts() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, error);
        const CommandLine result = parseCommandLine(arguments);
        QCOMPARE(int(result.action), action);
        QCOMPARE(result.error, error);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestHostArguments)
}  // namespace tst_host_arguments
#include "tst_host_arguments.moc"
