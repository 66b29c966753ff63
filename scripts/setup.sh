#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, run and benchmark.
# Safe to run again: it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcfitsio-dev libtiff-dev fitsverify
  xvfb xauth x11-utils imagemagick fonts-dejavu-core openbox xdotool ccache
  poppler-utils desktop-file-utils dpkg-dev file
  python3  # reads the guide log back with its csv module in a test
  clang libclang-rt-dev  # the fuzz targets: clang only recommends the fuzzer's runtime
  libindi-dev indi-bin  # the INDI driver, and indiserver with its tools for its test
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
