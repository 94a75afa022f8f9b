#!/usr/bin/env bash
# Sets up, builds everything and runs every test: the host build natively with sanitizers,
# then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
# Cache hits whatever folder the tree was cloned into.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cmake --preset host
cmake --build --preset host -j "$jobs"
ctest --preset host -j "$jobs"

cmake --preset windows
cmake --build --preset windows -j "$jobs"
bash tools/run-windows-tests.sh build/windows
