#!/usr/bin/env bash
# One program per user, under the virtual X server that xvfb-run set up: a
# second start raises the open window and ends; a crashed first instance
# leaves nothing that stops the next start.
set -u
carvela=$1
probe=$2
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
fail() { echo "FAIL: $*"; exit 1; }

"$carvela" >"$work/first" 2>&1 &
first=$!; pids+=("$first")
"$probe" geometry Carvela >/dev/null || fail "no first window: $(cat "$work/first")"

# Another window over it, as if the user had gone on working elsewhere.
"$probe" cover Other >"$work/cover" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do [ "$("$probe" top)" = "Other" ] && break; sleep 0.1; done
[ "$("$probe" top)" = "Other" ] || fail "the covering window did not come up"

timeout 20 "$carvela" >"$work/second" 2>&1; code=$?
[ "$code" -eq 0 ] || fail "second start: exit $code, expected 0: $(cat "$work/second")"
grep -q "already running" "$work/second" || fail "second start said: $(cat "$work/second")"
for _ in $(seq 50); do [ "$("$probe" top)" = "Carvela" ] && break; sleep 0.1; done
[ "$("$probe" top)" = "Carvela" ] || fail "the first window was not raised"
[ "$("$probe" count Carvela)" = "1" ] || fail "$("$probe" count Carvela) windows titled Carvela"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"
echo "ok: a second start raises the first window and ends with 0"

# A first instance that hangs keeps its socket: the next start says so and ends
# with 1 rather than take the socket over or open a second sign-in.
kill -STOP "$first"
timeout 30 "$carvela" >"$work/hung" 2>&1; code=$?
kill -CONT "$first"
[ "$code" -eq 1 ] || fail "start beside a hung instance: exit $code, expected 1: $(cat "$work/hung")"
grep -q "does not answer" "$work/hung" || fail "start beside a hung instance said: $(cat "$work/hung")"
[ "$("$probe" count Carvela)" = "1" ] || fail "$("$probe" count Carvela) windows beside a hung instance"
echo "ok: a hung instance is reported, not replaced"

# A crash leaves the socket file behind; the next start must still open its window.
kill -KILL "$first"; wait "$first" 2>/dev/null
[ "$("$probe" count Carvela)" = "0" ] || sleep 1
"$carvela" >"$work/third" 2>&1 &
third=$!; pids+=("$third")
"$probe" geometry Carvela >/dev/null || fail "no window after a crash: $(cat "$work/third")"
kill -0 "$third" 2>/dev/null || fail "the start after a crash ended: $(cat "$work/third")"
echo "ok: a crashed instance does not block the next start"
echo "3 passed, 0 failed"
