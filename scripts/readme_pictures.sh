#!/usr/bin/env bash
# Copies a few screens of the last walk (build/screens/walk, written by ./test.sh) into docs/screens
# for the README, cut to the window's corner of the screen so they stay small.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
walk="${TA_BUILD_DIR:-$here/build}/screens/walk"
out="$here/docs/screens"
mkdir -p "$out"
for shot in 06-race-card:race-card 30-results-tab0:results 17-horse:horse 52-statistics:statistics \
            70-print-preview:print-preview; do
  from="$walk/${shot%%:*}.png"
  [ -f "$from" ] || { echo "missing $from: run ./test.sh first" >&2; exit 1; }
  pngtopnm "$from" | pnmcut -left 0 -top 0 -width 800 -height 640 |
    pnmquant 256 2>/dev/null | pnmtopng -compression 9 > "$out/${shot##*:}.png"
done
ls -l "$out"
