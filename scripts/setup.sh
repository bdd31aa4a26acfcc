#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent and non-interactive: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libqt6svg6 qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus
  libicu-dev libgmp-dev libbenchmark-dev libgl-dev libxcb1-dev
  libcpp-httplib-dev libssl-dev openssl libpugixml-dev nlohmann-json3-dev libcairo2-dev
  libxlsxwriter-dev libical-dev libpoppler-qt6-dev libzip-dev
  famfamfam-flag-png
  xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core curl procps time
  qt6-wayland weston
  clang-14 libclang-rt-14-dev llvm-14 clang-format
  desktop-file-utils appstream dpkg-dev lintian
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# An old or missing package list finds nothing: refresh it first.
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
