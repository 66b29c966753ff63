#!/usr/bin/env bash
# Installs what only the benchmarks need, on top of scripts/setup.sh: OpenCV,
# the yardstick of bench/opencv (orvex_bench_opencv). The program, its tests
# and CI never need it. Safe to run again.
set -euo pipefail

"$(dirname "$0")/setup.sh"

packages=(libopencv-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
