#!/usr/bin/env bash
# Runs the desktop program natively under Wayland: a Weston compositor nested
# in the virtual X server that xvfb-run set up, so that xdotool's keys reach
# it as a real seat's keyboard. The window announces the installed desktop
# entry's id (the entry names the icon by the same id) and its title, the
# sign-in screen takes typed input (a sign-in with the typed user reaches a
# listener standing in for the back office), and Ctrl+Q ends the program with 0.
set -u
carvela=$1
desktop=$2
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
passed=0

weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --no-config \
  --socket=carvela-test --width=1024 --height=700 >"$work/weston.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/carvela-test" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/carvela-test" ] || fail "weston did not start: $(tail -5 "$work/weston.log")"

# A listener in place of the back office: it keeps each request's body.
python3 - "$work/port" "$work/requests" <<'PY' &
import http.server, sys
class Keep(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with open(sys.argv[2], "ab") as f:
            f.write(body + b"\n")
        self.send_response(500); self.send_header("Content-Length", "0"); self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Keep)
open(sys.argv[1], "w").write(str(server.server_port))
server.serve_forever()
PY
pids+=("$!")
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the listener did not start"
mkdir -p "$XDG_CONFIG_HOME/Carvela"
printf '[General]\napi=127.0.0.1:%s\nhttps=false\n' "$(cat "$work/port")" \
  >"$XDG_CONFIG_HOME/Carvela/Carvela.conf"

WAYLAND_DISPLAY=carvela-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$carvela" >"$work/out" 2>&1 &
pid=$!; pids+=("$pid")
for _ in $(seq 300); do grep -q 'wl_keyboard@[0-9]*\.enter' "$work/out" && break; sleep 0.1; done
grep -q 'wl_keyboard@[0-9]*\.enter' "$work/out" ||
  fail "the window never took the keyboard: $(grep -v '^\[' "$work/out" | tail -5)"
id=$(basename "$desktop" .desktop)
grep -q "set_app_id(\"$id\")" "$work/out" ||
  fail "app id: $(grep -o 'set_app_id([^)]*)' "$work/out" || echo none), expected $id"
grep -q 'set_title("Carvela")' "$work/out" || fail "no window titled Carvela"
# A Wayland window carries no icon of its own: docks take it from the desktop
# entry the app id names, which names the icon installed under the same id.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "the desktop entry's Icon=$icon, expected the app id $id"
passed=$((passed + 1)); echo "ok: a native Wayland window with app id $id, titled Carvela, its icon named by its entry"

# The password field has the keyboard when the screen opens.
xdotool mousemove 500 300
xdotool type --delay 30 'typed-secret'
xdotool key shift+Tab
xdotool type --delay 30 'wayland.user@example.test'
xdotool key Tab Return
for _ in $(seq 100); do grep -q 'wayland.user@example.test' "$work/requests" 2>/dev/null && break; sleep 0.1; done
grep -q 'wayland.user@example.test' "$work/requests" 2>/dev/null ||
  fail "no sign-in with the typed user reached the listener"
passed=$((passed + 1)); echo "ok: the sign-in screen takes typed input"

for _ in $(seq 20); do
  kill -0 "$pid" 2>/dev/null || break
  xdotool key ctrl+q
  for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
done
kill -0 "$pid" 2>/dev/null && fail "still running after Ctrl+Q"
wait "$pid"; code=$?
[ "$code" -eq 0 ] || fail "exit code $code after Ctrl+Q, expected 0"
passed=$((passed + 1)); echo "ok: Ctrl+Q ends the program with 0"
echo "$passed passed, 0 failed"
