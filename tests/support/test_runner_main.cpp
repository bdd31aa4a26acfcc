/*
 * Hands the command line to the test registry and returns its exit code.
 */
#include "support/test_registry.h"

int main(int argc, char** argv) {
    return carvela::test::runRegisteredTest(argc, argv);
}
