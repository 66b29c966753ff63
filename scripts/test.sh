#!/usr/bin/env bash
# Builds the program and runs the whole test suite through CTest: first a
# normal build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer. Window tests run on Qt's offscreen platform.
#   scripts/test.sh            both passes
#   scripts/test.sh --quick    the normal pass only
# The normal pass builds the benchmarks too. After it, it builds the Debian package and checks it, runs the
# end-to-end scripts against the simulator under Xvfb (scripts/e2e.sh), then runs every fuzz target for a few
# seconds (scripts/fuzz.sh) when clang is there. A pass that leaves a file in the checkout fails the run
# (scripts/checkout_guard.sh): tests write only into their temporary folders.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

"$here/scripts/setup.sh"
. "$here/scripts/checkout_guard.sh"
checkout_snapshot

jobs="$(nproc 2>/dev/null || echo 2)"
export QT_QPA_PLATFORM=offscreen

run_pass() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  checkout_unchanged "The tests of $(basename "$dir")"
}

# The benchmarks are built (not run) so that none falls behind the code.
run_pass "$here/build" -DORVEX_BENCH=ON
# The Debian package of that build, its contents and control fields checked.
"$here/scripts/package_check.sh" "$("$here/scripts/package.sh" "$here/build")"
# The program as a user drives it, against the simulator daemon: once, with
# the normal build (the sanitizers' slowness would upset the timings).
"$here/scripts/e2e.sh" "$here/build"
# A short run of each fuzz target catches a reader that crashes on an input
# the fuzzer finds at once; scripts/fuzz.sh alone runs them for longer.
if command -v clang++ >/dev/null; then
  "$here/scripts/fuzz.sh" 5
  checkout_unchanged "The fuzz run"
fi
if [ "${1:-}" != "--quick" ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_pass "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON
fi
