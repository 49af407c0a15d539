#!/usr/bin/env bash
# Configures and builds Norvane GPS into ./build (Ninja, two jobs, ccache when present).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${NORVANE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir" -j "${NORVANE_JOBS:-2}"
