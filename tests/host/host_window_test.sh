#!/usr/bin/env bash
# Starts the desktop program under the virtual X server that xvfb-run set up:
# the window follows the scale factor, docks can group it with its launcher,
# closing it or Ctrl+Q ends the process with 0, and a missing or broken app library ends it with 1 and a message.
set -u
carvela=$1
probe=$2
desktop=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# A runtime folder of its own: no other running copy answers for this one.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
fail() { echo "FAIL: $*"; exit 1; }

# 1. At a scale of 1.5 the window opens at (15, 15) with 1920x1080 physical pixels.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 "$carvela" >"$work/out" 2>&1 &
pid=$!
geometry=$("$probe" geometry Carvela) || fail "no window: $(cat "$work/out")"
[ "$geometry" = "15 15 1920 1080" ] || fail "geometry '$geometry', expected '15 15 1920 1080'"
# What X11 docks group windows by: WM_CLASS holds the desktop entry's
# StartupWMClass, and the window carries its own icon, which is set on the
# turn after the first frame: wait for it a few seconds.
for _ in $(seq 50); do
  identity=$("$probe" identity Carvela)
  grep -qE "^icon [1-9][0-9]*$" <<<"$identity" && break
  sleep 0.1
done
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
grep -qE "^class ($wmclass .*|.* $wmclass)$" <<<"$identity" ||
  fail "WM_CLASS does not hold StartupWMClass=$wmclass: $identity"
grep -qE "^icon [1-9][0-9]*$" <<<"$identity" || fail "no window icon: $identity"
# One close request, as a window manager sends it: the window must obey it.
"$probe" close Carvela || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after close"; }
wait "$pid"; code=$?
[ "$code" -eq 0 ] || fail "exit code $code after close, expected 0: $(cat "$work/out")"
echo "ok: window at scale 1.5, grouped with its desktop entry, exit 0 on close"

# Ctrl+Q closes the window as its close button does.
QT_QPA_PLATFORM=xcb "$carvela" >"$work/out" 2>&1 &
pid=$!
"$probe" geometry Carvela >/dev/null || fail "no window: $(cat "$work/out")"
for _ in $(seq 20); do
  kill -0 "$pid" 2>/dev/null || break
  xdotool key ctrl+q >/dev/null 2>&1  # the window took the keyboard when it opened
  for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after Ctrl+Q"; }
wait "$pid"; code=$?
[ "$code" -eq 0 ] || fail "exit code $code after Ctrl+Q, expected 0: $(cat "$work/out")"
echo "ok: Ctrl+Q closes the window and ends with 0"

# 2. Without its app library the program reports it and ends with 1.
mkdir -p "$work/bare/data"
cp "$carvela" "$work/bare/carvela"
QT_QPA_PLATFORM=xcb "$work/bare/carvela" >"$work/out" 2>&1; code=$?
[ "$code" -eq 1 ] || fail "missing library: exit $code, expected 1"
grep -q "app.so" "$work/out" || fail "missing library: no message naming app.so: $(cat "$work/out")"
echo "ok: missing app library"

# 3. A file that is no library is refused the same way.
echo "not a library" >"$work/bare/data/app.so"
QT_QPA_PLATFORM=xcb "$work/bare/carvela" >"$work/out" 2>&1; code=$?
[ "$code" -eq 1 ] || fail "broken library: exit $code, expected 1"
grep -q "cannot start the app" "$work/out" || fail "broken library: no message: $(cat "$work/out")"
echo "ok: broken app library"
echo "4 passed, 0 failed"
