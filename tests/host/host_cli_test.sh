#!/usr/bin/env bash
# The command line is answered before any window system is opened: --help and
# --version print and end with 0 without a display; a wrong option prints the
# usage to standard error and ends with 2.
set -u
carvela=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb HOME=$work XDG_RUNTIME_DIR=$work
fail() { echo "FAIL: $*"; exit 1; }
passed=0

expect() {  # name, expected code, stdout pattern, stderr pattern, arguments...
  local name=$1 code=$2 out=$3 err=$4
  shift 4
  "$carvela" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$code" ] || fail "$name: exit $got, expected $code: $(cat "$work/out" "$work/err")"
  if [ -n "$out" ]; then grep -q -- "$out" "$work/out" || fail "$name: stdout '$(cat "$work/out")' lacks '$out'"
  else [ ! -s "$work/out" ] || fail "$name: unexpected stdout '$(cat "$work/out")'"; fi
  if [ -n "$err" ]; then grep -q -- "$err" "$work/err" || fail "$name: stderr '$(cat "$work/err")' lacks '$err'"
  else [ ! -s "$work/err" ] || fail "$name: unexpected stderr '$(cat "$work/err")'"; fi
  echo "ok: $name"
  passed=$((passed + 1))
}

expect "--version" 0 "^Carvela $version\$" "" --version
expect "-v" 0 "^Carvela $version\$" "" -v
expect "--help" 0 "^Usage: carvela" "" --help
expect "-h after a toolkit option" 0 "--version" "" -style fusion -h
expect "unknown option" 2 "" "unknown option '--bogus'" --bogus
expect "usage on stderr" 2 "" "^Usage: carvela" --bogus
expect "toolkit option without its value" 2 "" "needs a value" -platform
echo "$passed passed, 0 failed"
