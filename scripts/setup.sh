#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, then configures and builds.
# With target names as arguments it builds only those (and what they need); without, everything.
#   scripts/setup.sh                        every library, program, test and benchmark
#   scripts/setup.sh turfalmanac season_gen  the program and the month generator
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev
          libsqlcipher-dev liblhasa-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk qt6-translations-l10n
          poppler-utils xvfb openbox xdotool x11-utils x11-apps netpbm clang-format
          jlha-utils)  # lha: the season benchmark recompresses its archives with it
# The IPA faces keep the widths of the faces the layouts and windows were designed with;
# the Noto faces stand in for characters they lack.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
build="${TA_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
