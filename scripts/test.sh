#!/usr/bin/env bash
# Sets up this machine, builds, and runs every test: first the plain debug
# build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
# Both are built for this command alone (presets check and check-asan): libraries
# and tests in batches, little debug information, the stand-in back office built once.
#   scripts/test.sh            both builds
#   CARVELA_TEST_BUILDS=check scripts/test.sh   one build only
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
builds=${CARVELA_TEST_BUILDS:-check check-asan}
status=0
# Each step's heading says how long the command has run, for CI's log.
step() { echo "== $* (at ${SECONDS} s)"; }

# A build's tests mostly wait (on sockets, timers, the stand-in), so they run in
# the background while the next steps build and check at a lower priority. Their
# output is printed in one piece when they end.
logs=$(mktemp -d)
tests_pid=""
testing=""
# On a failed build, the tests still running stop with the command.
stop_tests() {
  [ -n "$tests_pid" ] || return 0
  pkill -P "$tests_pid" 2>/dev/null || true
  kill "$tests_pid" 2>/dev/null || true
}
trap 'stop_tests; rm -rf "$logs"' EXIT
start_tests() {
  testing=$1
  step "$1: test, in the background"
  (
    rc=0
    ctest --preset "$1" -j "$jobs" >"$logs/$1.log" 2>&1 || rc=$?
    echo "$rc" >"$logs/$1.rc"
  ) &
  tests_pid=$!
}
finish_tests() {
  [ -n "$testing" ] || return 0
  wait "$tests_pid" || true
  tests_pid=""
  step "$testing: test results"
  cat "$logs/$testing.log"
  [ "$(cat "$logs/$testing.rc" 2>/dev/null)" = 0 ] || status=1
  testing=""
}
# Runs a command below the tests' priority while they run.
yielding() {
  if [ -n "$testing" ]; then nice -n 10 "$@"; else "$@"; fi
}

for preset in $builds; do
  step "$preset: configure and build"
  if [ "$preset" = check-asan ] && [[ " $builds " != *" check "* ]]; then
    # Its integration tests run against the check build's stand-in: up to date
    # even when the check build itself is not asked for.
    cmake --preset check >/dev/null
    yielding cmake --build --preset check -j "$jobs" --target carvela-backoffice
  fi
  cmake --preset "$preset" >/dev/null
  yielding cmake --build --preset "$preset" -j "$jobs"
  finish_tests
  start_tests "$preset"
done
step "format and layers"
yielding scripts/check-format.sh || status=1
yielding python3 scripts/check_layers.py || status=1
step "fuzz targets: build and run each briefly"
yielding scripts/fuzz-smoke.sh || status=1
step "Windows host: compile check with mingw-w64"
yielding scripts/check-windows.sh || status=1
finish_tests
step "done"
exit $status
