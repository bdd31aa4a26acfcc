#!/usr/bin/env bash
# Sets up this machine, builds, and runs every test: first the development
# build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/test.sh            both builds
#   CARVELA_TEST_BUILDS=dev scripts/test.sh   one build only
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
status=0
for preset in ${CARVELA_TEST_BUILDS:-dev asan}; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$jobs" || status=1
done
echo "== Windows host: compile check with mingw-w64"
scripts/check-windows.sh || status=1
exit $status
