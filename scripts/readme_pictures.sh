#!/usr/bin/env bash
# Copies a few screens of the last walk (build/screens/walk, written by ./test.sh) into docs/screens
# for the README, cut to the window's corner of the screen so they stay small.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
walk="${TA_BUILD_DIR:-$here/build}/screens/walk"
out="$here/docs/screens"
mkdir -p "$out"
# Walk pictures are numbered in the order taken; they are found by their names.
for shot in race-card:race-card results-tab0:results horse:horse statistics:statistics \
            print-preview:print-preview; do
  from=$(ls "$walk"/[0-9]*-"${shot%%:*}".png 2>/dev/null | head -n 1)
  [ -n "$from" ] || { echo "missing ${shot%%:*} in $walk: run ./test.sh first" >&2; exit 1; }
  pngtopnm "$from" | pnmcut -left 0 -top 0 -width 800 -height 640 |
    pnmquant 256 2>/dev/null | pnmtopng -compression 9 > "$out/${shot##*:}.png"
done
ls -l "$out"
