#!/usr/bin/env bash
# Builds the Debian package of the program.
#   scripts/package.sh               a release build in build-release/, then the package
#   scripts/package.sh <build-dir>   the package of an existing build
# Prints the path of the .deb; install it with `sudo apt install ./<file>.deb`.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

build="${1:-}"
if [ -z "$build" ]; then
  "$here/scripts/setup.sh"
  build="$here/build-release"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
fi
build="$(cd "$build" && pwd)"

out="$build/package"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/*.deb
