#!/usr/bin/env bash
# Screenshots of the running demo: starts the stand-in back office and Carvela
# under a virtual X server, signs in as the demo user and captures the window.
#   scripts/demo-screenshots.sh      (builds the demo first; writes docs/screenshots/demo-*.png)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/docs/screenshots"
mkdir -p "$out"

if [ -z "${CARVELA_IN_XVFB:-}" ]; then
  scripts/setup.sh
  cmake --preset demo >/dev/null
  cmake --build --preset demo -j "$(nproc)"
  CARVELA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x800x24" "$0" "$@"
fi

export HOME=$(mktemp -d)  # no stored user or settings from earlier runs
data="$root/build/demo-data"
mkdir -p "$data"
"$root/build/demo/tools/backoffice/carvela-backoffice" --port 47443 --data-dir "$data" >/dev/null 2>&1 &
server=$!
"$root/build/demo/carvela" >/dev/null 2>&1 &
app=$!
trap 'kill $app $server 2>/dev/null; wait 2>/dev/null || true' EXIT

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Carvela$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 2
shot() { import -window "$window" "$out/$1.png"; echo "$out/$1.png"; }

xdotool windowfocus --sync "$window"
shot demo-login
# The user field, then the password field of the sign-in card (window at 10,10).
xdotool mousemove 649 383 click 1; sleep 0.3; xdotool type --delay 20 'ana.silva@cliente.example'
xdotool mousemove 640 463 click 1; sleep 0.3; xdotool type --delay 20 'Carvela#2026'
xdotool key Return
# Past the notice a sign-in may leave (8 s: here no secret store keeps the password).
sleep 10
shot demo-home
# "Histórico" and "Agenda" in the side menu.
xdotool mousemove 96 314 click 1
sleep 4
shot demo-history
xdotool mousemove 92 125 click 1
sleep 4
shot demo-agenda
