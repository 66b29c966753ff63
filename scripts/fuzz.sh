#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one in
# turn, in one process (no -jobs, no -fork), on its corpus in
# build-fuzz/corpus/<target>, seeded by orvex_fuzz_seeds and by the text
# seeds in fuzz/seeds/.
#   scripts/fuzz.sh            600 seconds a target
#   scripts/fuzz.sh 60         60 seconds a target
#   scripts/fuzz.sh 60 fits_reader settings_file    only those targets
# Prints per target the runs made, runs a second and whether it crashed; a
# crashing input is saved in build-fuzz/crashes/<target>/. Exits 1 when any
# target crashed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
shift || true
build="$here/build-fuzz"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(image_file operand_file fits_reader calibration_frame settings_file
                                      display_bitmap serial_reply)

cmake -S "$here" -B "$build" -G Ninja -DORVEX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target orvex_fuzz
"$build/fuzz/orvex_fuzz_seeds" "$build/corpus"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
printf '%-18s %12s %10s  %s\n' target runs runs/s result
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  extra=()
  [ -d "$here/fuzz/seeds/$target" ] && extra+=("$here/fuzz/seeds/$target")
  dict=()
  [ -f "$here/fuzz/dict/$target.dict" ] && dict=("-dict=$here/fuzz/dict/$target.dict")
  log="$build/fuzz-$target.log"
  status=0
  "$build/fuzz/fuzz_$target" "$corpus" "${extra[@]}" "${dict[@]}" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  persec="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  if [ "$status" -eq 0 ]; then
    result="no crash"
  else
    failed=1
    saved="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)"
    result="CRASH, input saved as ${saved:-?} (log $log)"
  fi
  printf '%-18s %12s %10s  %s\n' "$target" "${runs:-?}" "${persec:-?}" "$result"
done
exit "$failed"
