#!/usr/bin/env bash
# Installs what is missing, builds the program and the month generator (not the tests), and starts Turfalmanac with a data folder
# (default ./data; the program takes the current directory as its data folder).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/scripts/setup.sh" turfalmanac season_gen
data="${1:-$here/data}"
mkdir -p "$data"
# A new (empty) data folder gets a generated month of the service's archives in Down, ending
# today as a user's own data would (the calendar and the profiles count from today), and the
# PAT odds files of its last race days in Pat (the program's PAT folder until the settings name
# another; PATの使用 1 reads them).
if [ -z "$(ls -A "$data")" ]; then
  "${TA_BUILD_DIR:-$here/build}/tools/season_gen/season_gen" --days 30 --until today --seed 1 --out "$data/Down" \
    --pat "$data/Pat" --pat-mode 1 >/dev/null
fi
cd "$data"
exec "${TA_BUILD_DIR:-$here/build}/src/app/turfalmanac"
