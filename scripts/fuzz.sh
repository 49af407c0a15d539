#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz and runs each for a short while
# (FUZZ_SECONDS, default 30). Seeds come from ../shared/data where a target names them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
CC=clang CXX=clang++ NORVANE_BUILD_DIR=build-fuzz scripts/build.sh \
  -DNORVANE_FUZZ=ON -DNORVANE_TESTS=OFF -DNORVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
status=0
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -f "fuzz/${name#fuzz_}.seeds" ] && while read -r s; do seeds+=("$s"); done < "fuzz/${name#fuzz_}.seeds"
  echo "== $name (${FUZZ_SECONDS:-30} s)"
  "$fuzzer" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=1 "$corpus" "${seeds[@]}" || status=1
done
exit $status
