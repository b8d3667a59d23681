#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks too), and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${TA_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
