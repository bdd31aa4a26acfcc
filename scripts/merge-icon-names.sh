#!/usr/bin/env bash
# One-off rename to the one icon set; kept until every branch is merged.
cd "$(dirname "$0")/.."
files=$(grep -rlE 'frameIcon|transportIcon|FrameIcon|TransportIcon|transport_icons.h' app tests bench 2>/dev/null)
[ -z "$files" ] && exit 0
sed -i -E 's/transportIcon\(TransportIcon::Search/lineIcon(LineIcon::Magnifier/g;
  s/TransportIcon::Search/LineIcon::Magnifier/g;
  s/frameIcon\(/lineIcon(/g; s/transportIcon\(/lineIcon(/g;
  s/\bFrameIcon\b/LineIcon/g; s/\bTransportIcon\b/LineIcon/g;
  s|#include "ui/kit/transport_icons.h"|#include "ui/kit/icons.h"|' $files
