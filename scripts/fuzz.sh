#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every harness for SECONDS (default 60), at most six at once.
#   scripts/fuzz.sh [SECONDS]
# Each harness grows its corpus in build/fuzz/corpus/<name>/ (seeded from tests/fuzz/corpus and
# tests/fuzz/crashes) and writes an input that crashes it to build/fuzz/crashes/<name>/; commit
# such an input to tests/fuzz/crashes/<name>/ with the fix, so the normal test suite replays it.
# Prints the executions of each harness; fails if any harness found a crash.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/fuzz"
jobs="${BW_FUZZ_JOBS:-6}"
launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DBW_SANITIZE=ON -DBW_FUZZ=ON -DBW_BENCH=OFF -DBW_WERROR=ON "${launcher[@]}" > /dev/null
cmake --build "$dir" --target bw_fuzzers -j "$jobs"

harnesses=(save_record config_prefs png_decode script scene_file template_file)
mkdir -p "$dir/logs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_one() {
  local name="$1"
  mkdir -p "$dir/corpus/$name" "$dir/crashes/$name"
  local seeds=("$root/tests/fuzz/corpus/$name")
  [ -d "$root/tests/fuzz/crashes/$name" ] && seeds+=("$root/tests/fuzz/crashes/$name")
  "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=4096 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$dir/crashes/$name/" \
    "$dir/corpus/$name" "${seeds[@]}" > "$dir/logs/$name.log" 2>&1
}

pids=()
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
  pids+=("$!")
done
failed=0
for i in "${!harnesses[@]}"; do
  if ! wait "${pids[$i]}"; then failed=1; fi
done

printf '%-15s %12s  %s\n' harness executions result
for name in "${harnesses[@]}"; do
  log="$dir/logs/$name.log"
  execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  if ls "$dir/crashes/$name"/* > /dev/null 2>&1; then result="CRASH: see $dir/crashes/$name and $log"; else result=ok; fi
  printf '%-15s %12s  %s\n' "$name" "${execs:-?}" "$result"
done
exit "$failed"
