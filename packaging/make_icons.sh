#!/usr/bin/env bash
# Draws the program's icons from the logo (app/assets/carvela.png) with ImageMagick:
#   packaging/icons/hicolor/<N>x<N>/carvela.png   the desktop theme's bitmap sizes
#   host/windows/carvela.ico                      the Windows icon group, ten images
# The scalable packaging/icons/carvela.svg is drawn by hand after the same logo.
# The results are kept in the repository; run this again when the logo changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logo=$root/app/assets/carvela.png
out=$root/packaging/icons/hicolor

for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}"
  convert "$logo" -filter Lanczos -resize "${size}x${size}" -strip \
    "PNG32:$out/${size}x${size}/carvela.png"
done

convert "$logo" -define icon:auto-resize=256,128,96,64,48,40,32,24,20,16 \
  "$root/host/windows/carvela.ico"
images=$(identify "$root/host/windows/carvela.ico" | wc -l)
[ "$images" -eq 10 ] || { echo "carvela.ico holds $images images, not 10" >&2; exit 1; }
echo "icons written"
