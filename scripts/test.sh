#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted by .clang-format, builds
# Norvane GPS with its tests (warnings are errors) and runs every
# test; then builds the tests of the parsers and stores (core, xml, settings, gps) with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs them again (NORVANE_SKIP_ASAN=1 leaves
# that out), and the tests of the threaded areas (gps, app, the Qt adapters) with
# ThreadSanitizer (NORVANE_SKIP_TSAN=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${NORVANE_JOBS:-2}
scripts/install-deps.sh
scripts/format-check.sh
scripts/build.sh -DNORVANE_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# Builds the test programs of the given areas into a build folder with extra CMake options and
# runs them. Usage: sanitized_run <build dir> "<areas>" <cmake options...>
sanitized_run() {
  local dir=$1 areas=($2)
  shift 2
  local targets=()
  for area in "${areas[@]}"; do targets+=(--target "test_$area"); done
  cmake -S . -B "$dir" -G Ninja -DNORVANE_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
  local label
  label=$(IFS='|'; echo "^(${areas[*]})\$")
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900 -L "$label"
}

if [ "${NORVANE_SKIP_ASAN:-0}" != "1" ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    sanitized_run build-asan "core xml settings gps" -DNORVANE_SANITIZE=ON
fi

if [ "${NORVANE_SKIP_TSAN:-0}" != "1" ]; then
  # Qt is built without the sanitizer: what it does inside its own libraries is not judged
  # (ignore_noninstrumented_modules); every access of our own code is.
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$PWD/scripts/tsan.supp" \
    sanitized_run build-tsan "gps app qt online" -DNORVANE_TSAN=ON
fi
