#!/usr/bin/env bash
# Installs what is missing, builds the program and the month generator (not the tests), and starts Turfalmanac with a data folder
# (default ./data; the program takes the current directory as its data folder).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/scripts/setup.sh" turfalmanac season_gen
data="${1:-$here/data}"
mkdir -p "$data"
# A new (empty) data folder gets a generated season of the service's archives in Down: 120
# days ending today as a user's own data would end (the calendar and the profiles count from
# today), long enough that the runners of its last weeks have past runs (only newcomers' races
# have none), so that marks, indices, rates and buying lists fill with the default settings.
# Its databases come with their stake rows, and the PAT odds files of its last race days go
# to Pat (the program's PAT folder until the settings name another; PATの使用 1 reads them).
if [ -z "$(ls -A "$data")" ]; then
  "${TA_BUILD_DIR:-$here/build}/tools/season_gen/season_gen" --days 120 --until today --seed 1 --out "$data/Down" \
    --pat "$data/Pat" --pat-mode 1 --data "$data" >/dev/null
fi
cd "$data"
exec "${TA_BUILD_DIR:-$here/build}/src/app/turfalmanac"
