#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each for SECONDS (default 10), one after another, from a seed corpus of
# valid files made by code. Corpora grow in build-fuzz/corpus/<target>; a crash, a leak or an
# input slower than 5 s stops the run and is kept as build-fuzz/findings/<target>-*.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      targets: header bmp_box png_box reduction settings
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(header bmp_box png_box reduction settings)

if ! command -v clang++ >/dev/null; then
  . scripts/packages.sh
  install_missing clang
fi

flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="$flags" -DRAVLO_BUILD_TESTS=OFF -DRAVLO_BUILD_BENCHMARKS=OFF -DRAVLO_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_all --parallel "${JOBS:-$(nproc)}" >/dev/null

build-fuzz/fuzz/make_seeds build-fuzz/seeds
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "fuzz_$t: $seconds s"
  build-fuzz/fuzz/fuzz_$t "build-fuzz/corpus/$t" "build-fuzz/seeds/$t" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="build-fuzz/findings/$t-" -print_final_stats=1 2>"build-fuzz/fuzz_$t.log" \
    || { tail -n 60 "build-fuzz/fuzz_$t.log"; echo "fuzz_$t found a problem: build-fuzz/findings/"; exit 1; }
  grep -E '^(stat::number_of_executed_units|#[0-9]+[[:space:]]+DONE)' "build-fuzz/fuzz_$t.log" | sed 's/^/  /' || true
done
