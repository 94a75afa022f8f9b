#!/usr/bin/env bash
# Sets up, builds everything and runs every test: the host build natively with sanitizers,
# a clang build of the same code (built only), then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Every source of the project's own follows .clang-format.
bash tools/check-format.sh
jobs=$(nproc)
# Cache hits whatever folder the tree was cloned into.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cmake --preset host
cmake --build --preset host -j "$jobs"
ctest --preset host -j "$jobs"

# The platform-free code must build with clang too; built, not run.
start=$SECONDS
cmake --preset host-clang
cmake --build --preset host-clang -j "$jobs"
echo "test: clang build check took $((SECONDS - start)) s"

cmake --preset windows
cmake --build --preset windows -j "$jobs"
bash tools/run-windows-tests.sh build/windows
