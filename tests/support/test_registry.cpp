/*
 * Keeps a map from test name to run function, filled by TestRegistration objects while static
 * initialisers run, before main. runRegisteredTest then looks up the first argument, or takes the
 * sole test, and returns that function's exit code.
 */
#include "support/test_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace carvela::test {

namespace {

// Filled by static initialisers, so created on first use.
std::map<std::string, TestRun>& registry() {
    static std::map<std::string, TestRun> tests;
    return tests;
}

}  // namespace

// Drops the folders and everything from the first dot: "tests/ui/tst_page.cpp" is registered as
// "tst_page".
TestRegistration::TestRegistration(const char* sourceFile, TestRun run) {
    std::string name = sourceFile;
    name.erase(0, name.find_last_of("/\\") + 1);  // npos + 1 is 0: no folder
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    const auto [it, added] = registry().emplace(name, run);
    // For a duplicate name emplace keeps the earlier entry, and the later test could never be run;
    // the program stops instead.
    if (!added) {
        std::fprintf(stderr, "two tests are named %s\n", it->first.c_str());
        std::abort();
    }
}

int runRegisteredTest(int argc, char** argv) {
    const auto& tests = registry();
    if (argc > 1) {
        if (const auto it = tests.find(argv[1]); it != tests.end()) {
            // The test sees the program's name and its own options only.
            std::vector<char*> rest{argv[0]};
            // With {prog, name, -v2} the test gets {prog, -v2, null} and a count of 2.
            rest.insert(rest.end(), argv + 2, argv + argc);
            rest.push_back(nullptr);
            return it->second(argc - 1, rest.data());
        }
    }
    // Also reached when argv[1] names no test: a sole test gets the arguments unchanged, so one of
    // its functions can be named directly.
    if (tests.size() == 1) {
        return tests.begin()->second(argc, argv);
    }
    std::fprintf(stderr, "usage: %s TEST [QTest options]\ntests:\n", argc > 0 ? argv[0] : "tests");
    for (const auto& [name, run] : tests) {
        std::fprintf(stderr, "  %s\n", name.c_str());
    }
    return 2;
}

}  // namespace carvela::test
