#!/usr/bin/env bash
# A test program runs the test it is asked for and hands it QTest's options; a
# program that holds several tests refuses a name it does not hold.
#   test_program_check.sh PROGRAM TEST
# PROGRAM is the test's own program, or a shared one (then the test is named).
set -u
program=$1
test=$2
fail() {
  echo "FAIL: $*"
  exit 1
}

name=()
[ "$(basename "$program")" = "$test" ] || name=("$test")

out=$("$program" "${name[@]}" 2>&1) || fail "$test failed: $out"
grep -q "^\*\*\*\*\*\*\*\*\* Start testing of $test::" <<<"$out" ||
  fail "the program did not run $test: $out"

# QTest's own options reach the test: -functions lists its functions and runs none.
out=$("$program" "${name[@]}" -functions 2>&1) || fail "-functions failed: $out"
grep -q '()$' <<<"$out" || fail "-functions listed nothing: $out"
! grep -q 'Start testing' <<<"$out" || fail "-functions ran the test: $out"

if [ ${#name[@]} -gt 0 ]; then
  rc=0
  out=$("$program" no_such_test 2>&1) || rc=$?
  [ "$rc" = 2 ] || fail "an unknown test exited with $rc, not 2: $out"
  grep -q "^  $test\$" <<<"$out" || fail "the usage does not list $test: $out"
fi
echo "PASS: $program runs $test"
