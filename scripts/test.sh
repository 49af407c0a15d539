#!/usr/bin/env bash
# Installs what is missing, builds Norvane GPS with its tests and runs every test; then builds the
# tests of the parsers and stores (core, xml, settings, gps) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them again (NORVANE_SKIP_ASAN=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "${NORVANE_JOBS:-2}" --timeout 600

if [ "${NORVANE_SKIP_ASAN:-0}" != "1" ]; then
  sanitized=(core xml settings gps)
  targets=()
  for area in "${sanitized[@]}"; do targets+=(--target "test_$area"); done
  cmake -S . -B build-asan -G Ninja -DNORVANE_SANITIZE=ON -DNORVANE_BENCH=OFF >/dev/null
  cmake --build build-asan -j "${NORVANE_JOBS:-2}" "${targets[@]}"
  label=$(IFS='|'; echo "^(${sanitized[*]})\$")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "${NORVANE_JOBS:-2}" --timeout 600 -L "$label"
fi
