#!/bin/sh
# Takes the main screens in the light, dark and high-contrast looks under a
# virtual X server, with the same fixed data as the other screenshot programs,
# into docs/screenshots/looks/ as <screen>-<look>.png.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/screenshots}"
out="$root/docs/screenshots/looks"
programs="frame_screenshots transport_screenshots finance_screenshots request_screenshots profile_screenshots"
screens="login shell-wide shell-compact settings help transports-summary transports-history
transports-detail requests-prices requests-form-wide requests-drafts finance-statement
profile-record"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCARVELA_BUILD_BACKOFFICE=OFF -DCARVELA_BUILD_BENCHMARKS=OFF
fi
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $programs

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for look in light dark contrast; do
    mkdir -p "$work/$look"
    for program in $programs; do
        CARVELA_SCREENSHOT_LOOK=$look ASAN_OPTIONS=detect_leaks=0 \
            xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/$program" "$work/$look" \
            >/dev/null
    done
    for screen in $screens; do
        cp "$work/$look/$screen.png" "$out/$screen-$look.png"
    done
done
ls -1 "$out"
