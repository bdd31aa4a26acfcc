#!/usr/bin/env bash
# Builds the Debian package of this build tree, checks it with lintian, installs
# it with dpkg into a scratch root of its own, starts the installed program under
# the virtual X server that xvfb-run set up (its window must come up), and then
# removes and purges it: nothing of the package may remain.
set -u
build=$1
probe=$2
version=$3
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/pkg/carvela_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package: $(tail -20 "$work/cpack.log")"
echo "ok: built $(basename "$deb")"

# Dependencies come from the linked libraries, so the toolkit and ICU are named;
# the workbook library is loaded when first used, and named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libicu libgmp10 libxlsxwriter4 \
  qt6-wayland libc6; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
passed=$((passed + 1)); echo "ok: dependencies read from the linked libraries"

# No errors and no warnings; the informational tags (words of the other
# languages taken for English misspellings) are left alone.
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(grep -E '^[EW]:' "$work/lintian" || tail -5 "$work/lintian")"
passed=$((passed + 1)); echo "ok: lintian finds no error or warning"

# dpkg itself, into a root of its own: its database starts empty there, so the
# other packages' dependencies are not checked, only this package's files.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_here() {
  dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless \
    --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1
}
dpkg_here --install "$deb" || fail "dpkg --install: $(tail -5 "$work/dpkg.log")"
id=example.carvela_freight.Carvela
for path in usr/bin/carvela usr/lib/carvela/carvela usr/lib/carvela/data/app.so \
  usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
  usr/share/icons/hicolor/256x256/apps/$id.png usr/share/man/man1/carvela.1.gz \
  usr/share/doc/carvela/copyright usr/share/doc/carvela/changelog.Debian.gz; do
  [ -e "$root/$path" ] || fail "the package lacks /$path"
done
[ -L "$root/usr/bin/carvela" ] || fail "/usr/bin/carvela is not a link to the program's folder"
passed=$((passed + 1)); echo "ok: program, app library, menu entry, metadata, icons and documents in place"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
"$root/usr/bin/carvela" >"$work/out" 2>&1 &
pid=$!
"$probe" geometry Carvela >/dev/null || fail "no window from the installed program: $(cat "$work/out")"
kill -0 "$pid" 2>/dev/null || fail "the installed program ended: $(cat "$work/out")"
kill "$pid"; wait "$pid" 2>/dev/null; pid=
passed=$((passed + 1)); echo "ok: the installed program opens its window"

dpkg_here --remove carvela || fail "dpkg --remove: $(tail -5 "$work/dpkg.log")"
[ -e "$root/usr/lib/carvela/carvela" ] && fail "the program is still there after remove"
dpkg_here --purge carvela || fail "dpkg --purge: $(tail -5 "$work/dpkg.log")"
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "left after purge: $left"
dpkg-query --admindir="$root/var/lib/dpkg" -W carvela >/dev/null 2>&1 &&
  fail "dpkg still knows the package after purge"
passed=$((passed + 1)); echo "ok: remove and purge leave nothing of the package"

# Any prefix will do, even one with a space in it.
prefix="$work/other prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(tail -5 "$work/install.log")"
"$prefix/bin/carvela" >"$work/out" 2>&1 &
pid=$!
"$probe" geometry Carvela >/dev/null || fail "no window from $prefix: $(cat "$work/out")"
kill -0 "$pid" 2>/dev/null || fail "the program under $prefix ended: $(cat "$work/out")"
passed=$((passed + 1)); echo "ok: cmake --install under another prefix"
echo "$passed passed, 0 failed"
