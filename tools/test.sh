#!/usr/bin/env bash
# Sets up, builds everything and runs every test: the host build natively with sanitizers,
# then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)

cmake --preset host
cmake --build --preset host -j "$jobs"
ctest --preset host -j "$jobs"

cmake --preset windows
cmake --build --preset windows -j "$jobs"
bash tools/run-windows-tests.sh build/windows
