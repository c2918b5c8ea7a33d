#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: an optimised g++ build, and an
# optimised clang build with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors in
# both. Fails if any test fails. Both compile in unity batches of eight files, which halves the
# build on a small machine; files keep their own file-local names distinct for it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
jobs="$(nproc)"

run_suite() {
  local name="$1"; shift
  local dir="$root/build/$name"
  echo "=== $name: configure and build"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 "$@"
  cmake --build "$dir" -j "$jobs"
  echo "=== $name: tests"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 1800)
}

run_suite gcc -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DBW_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite clang-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBW_SANITIZE=ON -DBW_BENCH=OFF -DBW_WERROR=ON
echo "=== all tests passed in both builds"
