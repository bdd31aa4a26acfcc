#!/usr/bin/env bash
# Proves that the Windows side of the desktop host compiles, with Debian's
# mingw-w64 cross compiler for x86_64 Windows:
#   - every host source that a Windows build compiles, host/native included,
#     syntax-only, against the real Windows headers and stand-in declarations
#     of the few Qt, QCoro and QtKeychain types it uses
#     (tests/host/windows/qt_stand_in.h), since no Qt for Windows is installed;
#   - that a Windows build cannot take in a Linux-only facility (fprintd);
#   - the resource script (version information, the ten-image icon group and
#     the manifest) with windres, into a COFF object.
# Installs the cross compiler when it is missing (scripts/setup.sh lists it).
set -euo pipefail
cd "$(dirname "$0")/.."

cxx=x86_64-w64-mingw32-g++-posix
windres=x86_64-w64-mingw32-windres
if ! command -v "$cxx" >/dev/null || ! command -v "$windres" >/dev/null; then
  scripts/setup.sh
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One forwarding header per Qt name, all onto the stand-in declarations.
stand_in=$work/include
mkdir -p "$stand_in/QCoro"
mkdir -p "$stand_in/qt6keychain" "$stand_in/carvela"
for name in QApplication QByteArray QCoreApplication QDesktopServices QDir QElapsedTimer QEvent \
  QIcon QLibrary QLocalServer QLocalSocket QLoggingCategory QObject QPointer QRect \
  QStandardPaths QString QStringDecoder QStringList QThread QTimer QUrl QVariant QWidget \
  QCoro/QCoroTask QCoro/QCoroSignal qt6keychain/keychain.h; do
  echo '#include "qt_stand_in.h"' >"$stand_in/$name"
done
cp tests/host/windows/qt_stand_in.h "$stand_in/"
: >"$stand_in/blocking_biometrics.moc"  # moc's output: nothing to check here
# The build's settings as CMake writes them, with placeholder values.
sed -E -e 's/@CARVELA_(VERSION_[A-Z]+|MAX_ANSWER_BYTES)@/1/' -e 's/@[A-Z_]+@/stand-in/g' \
  cmake/build_settings.h.in >"$stand_in/carvela/build_settings.h"

flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror
  -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -DUNICODE -D_UNICODE -DNOMINMAX
  -DCARVELA_HOST_VERSION='"0.0.0"'
  -isystem "$stand_in" -Ihost -Iapp)

echo "== $($cxx --version | head -1)"
passed=0
failed=0
for source in host/main.cpp host/utils.cpp host/win32_window.cpp host/desktop_theme.cpp \
  host/app_window.cpp host/engine_host.cpp host/single_instance.cpp \
  host/native/windows_hello.cpp host/native/blocking_biometrics.cpp \
  host/native/keychain_secret_store.cpp host/native/desktop_url_launcher.cpp; do
  if "$cxx" "${flags[@]}" "$source"; then
    echo "ok: $source (syntax, Windows headers)"
    passed=$((passed + 1))
  else
    echo "FAIL: $source"
    failed=$((failed + 1))
  fi
done

# The fingerprint service is Linux's: its header refuses a Windows build.
echo '#include "native/fprintd_biometrics.h"' >"$work/linux_only.cpp"
if "$cxx" "${flags[@]}" "$work/linux_only.cpp" 2>/dev/null; then
  echo "FAIL: a Windows build can take in the Linux-only fprintd facility"
  failed=$((failed + 1))
else
  echo "ok: a Windows build cannot take in the Linux-only fprintd facility"
  passed=$((passed + 1))
fi

icons=$(od -An -tu2 -j4 -N2 host/windows/carvela.ico | tr -d ' ')
if [ "$icons" = 10 ]; then
  echo "ok: host/windows/carvela.ico holds 10 images"
  passed=$((passed + 1))
else
  echo "FAIL: host/windows/carvela.ico holds $icons images, not 10"
  failed=$((failed + 1))
fi
if (cd host/windows && "$windres" --target=pe-x86-64 -DCARVELA_EMBED_MANIFEST \
  -i carvela.rc -o "$work/carvela.res.o"); then
  # Read the object back: icon group 101 of ten images, the version block, the manifest.
  "$windres" -i "$work/carvela.res.o" -O rc -o "$work/back.rc"
  images=$(grep -c 'RT_ICON \*/' "$work/back.rc" || true)
  if grep -q '^101 14 ' "$work/back.rc" && [ "$images" = 10 ] &&
    grep -q 'VERSIONINFO' "$work/back.rc" && grep -q '"FileVersion", "1.0.29.30"' "$work/back.rc" &&
    grep -q 'RT_MANIFEST' "$work/back.rc"; then
    echo "ok: host/windows/carvela.rc (icon group 101 of $images images, version 1.0.29.30, manifest)"
    passed=$((passed + 1))
  else
    echo "FAIL: host/windows/carvela.rc lacks a resource:"
    grep -E 'RT_|VERSIONINFO' "$work/back.rc"
    failed=$((failed + 1))
  fi
else
  echo "FAIL: host/windows/carvela.rc"
  failed=$((failed + 1))
fi
echo "check-windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
