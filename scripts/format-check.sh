#!/usr/bin/env bash
# Checks that every C++ file under src, tests, bench and fuzz is formatted by the repository's
# .clang-format; prints the differences and exits non-zero when a file is not.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
clang-format --dry-run --Werror "${files[@]}"
