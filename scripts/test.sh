#!/usr/bin/env bash
# Sets up this machine, builds, and runs every test: first the plain debug
# build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
# Both are built for this command alone (presets check and check-asan): libraries
# in batches, little debug information, the stand-in back office built once.
#   scripts/test.sh            both builds
#   CARVELA_TEST_BUILDS=check scripts/test.sh   one build only
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
status=0
# Each step's heading says how long the command has run, for CI's log.
step() { echo "== $* (at ${SECONDS} s)"; }
for preset in ${CARVELA_TEST_BUILDS:-check check-asan}; do
  step "$preset: configure and build"
  if [ "$preset" = check-asan ]; then
    # Its integration tests run against the check build's stand-in: up to date
    # even when the check build itself is not asked for.
    cmake --preset check >/dev/null
    cmake --build --preset check -j "$jobs" --target carvela-backoffice
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset: test"
  ctest --preset "$preset" -j "$jobs" || status=1
done
step "format and layers"
scripts/check-format.sh || status=1
python3 scripts/check_layers.py || status=1
step "fuzz targets: build and run each briefly"
scripts/fuzz-smoke.sh || status=1
step "Windows host: compile check with mingw-w64"
scripts/check-windows.sh || status=1
step "done"
exit $status
