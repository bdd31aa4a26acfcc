#pragma once

// The tests that a test program holds, each under its source file's name.
// Sources register through CARVELA_TEST_MAIN (test_main.h).

namespace carvela::test {

using TestRun = int (*)(int argc, char** argv);

struct TestRegistration {
    // sourceFile: the test's __FILE__; the test is named after its base name.
    TestRegistration(const char* sourceFile, TestRun run);
};

// argv: [program, test name?, QTest options...]. Runs the named test, or the
// only one there is; returns its exit code, or 2 when no test has that name.
int runRegisteredTest(int argc, char** argv);

}  // namespace carvela::test
