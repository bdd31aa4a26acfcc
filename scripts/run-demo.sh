#!/usr/bin/env bash
# Sets up this machine, builds the demo, starts the stand-in back office on
# https://localhost:47443 and runs Carvela against it. The stand-in stops
# when the app exits.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# Before anything is installed or built: without a display the demo cannot start.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the demo under a virtual X server, with a window" >&2
  echo "manager for its dialogs (any; openbox, for example):" >&2
  echo "  xvfb-run -a -s '-screen 0 1920x1080x24' sh -c 'openbox & scripts/run-demo.sh'" >&2
  exit 1
fi

scripts/setup.sh
cmake --preset demo >/dev/null
cmake --build --preset demo -j "$(nproc)"

data="$root/build/demo-data"
mkdir -p "$data"
"$root/build/demo/tools/backoffice/carvela-backoffice" --port 47443 --data-dir "$data" \
  >"$data/backoffice.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT

# The app trusts the stand-in's CA, which it writes at its first start.
for _ in $(seq 100); do
  grep -q "listening on" "$data/backoffice.log" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$data/backoffice.log" >&2; exit 1; }
  sleep 0.1
done
echo "Stand-in back office: $(head -n 1 "$data/backoffice.log")"
echo "Sign in as ana.silva@cliente.example / Carvela#2026 (or use the TEST button)."
"$root/build/demo/carvela" "$@"
