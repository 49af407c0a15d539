#!/usr/bin/env bash
# Installs what is missing, builds Norvane GPS with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "${NORVANE_JOBS:-2}" --timeout 600
