#!/bin/sh
# Takes screenshots of the Login screen, the Shell (wide and compact), the
# Settings screen, the help guide and the transport screens under a virtual X
# server, with in-memory platform doubles and a fixed session, into docs/screenshots/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/screenshots}"
out="$root/docs/screenshots"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCARVELA_BUILD_BACKOFFICE=OFF -DCARVELA_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" -j2 --target frame_screenshots transport_screenshots

mkdir -p "$out"
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/frame_screenshots" "$out"
# The home page, the history table, the agenda and a transport's detail.
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/transport_screenshots" "$out"
ls -1 "$out"
