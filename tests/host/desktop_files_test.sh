#!/usr/bin/env bash
# The menu entry and the AppStream description pass the freedesktop validators,
# and the newest release they describe is this build's version.
set -u
packaging=$1
version=$2
id=example.carvela_freight.Carvela
fail() { echo "FAIL: $*"; exit 1; }

desktop-file-validate "$packaging/$id.desktop" || fail "desktop-file-validate"
echo "ok: desktop entry"
appstreamcli validate --no-net "$packaging/$id.metainfo.xml" || fail "appstreamcli validate"
newest=$(grep -o '<release version="[^"]*"' "$packaging/$id.metainfo.xml" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "newest release $newest, expected $version"
echo "ok: AppStream metadata"
echo "2 passed, 0 failed"
