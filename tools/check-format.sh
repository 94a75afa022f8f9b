#!/usr/bin/env bash
# Fails when a source of the project's own drifts from .clang-format; generated tables excluded.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | grep -v -E '(^|/)UnicodeTables\.h$' | xargs clang-format --dry-run --Werror
