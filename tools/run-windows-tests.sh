#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: a prefix of the build tree's own (made once),
# a virtual display when there is none, and a persistent wine server so that each test
# process starts in a fraction of a second.
set -euo pipefail
build=$(cd "${1:?usage: run-windows-tests.sh BUILD_DIR [ctest args]}" && pwd)
shift
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# shellcheck source=tools/wine-desktop.sh
. "$(dirname "$0")/wine-desktop.sh"
start_virtual_display
ensure_wine_prefix

wineserver -p
# Warm the server outside ctest's pipes.
# -quit rather than a pipe into head: under pipefail a find cut short would end the script.
warm=$(find "$build/tests" -name '*_tests.exe' -print -quit)
[ -n "$warm" ] && wine "$warm" --gtest_list_tests >/dev/null 2>&1 || true

# A Wine process now and then fails to start on a loaded machine (exit within milliseconds,
# no output): a failed test runs once more, and fails only if it fails again.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
