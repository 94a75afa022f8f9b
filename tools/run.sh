#!/usr/bin/env bash
# Sets up, builds and starts Varlune.exe under Wine with a fresh data folder that already holds
# the user's activation consent, next to a Wine notepad to type into. Uses the current X display,
# or starts a virtual one (and then types a few keys itself and shows what notepad received).
# Press Enter to quit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh
export CCACHE_BASEDIR="$root"
cmake --preset windows >/dev/null
cmake --build --preset windows -j4 --target Varlune tray_test_tool

build="$root/build/windows"
tool="$build/tests/app/shell/tray_test_tool.exe"
export WINEPREFIX="$build/wineprefix-run"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
varlune_pid=""
notepad_pid=""
stop() {
  if [ -n "$varlune_pid" ] && kill -0 "$varlune_pid" 2>/dev/null; then
    # The menu's Quit command: clean-up and final saves, then the program ends.
    wine "$tool" post Varlune_Wnd 0x111 1005 0 >/dev/null 2>&1 || true
    for _ in $(seq 50); do kill -0 "$varlune_pid" 2>/dev/null || break; sleep 0.2; done
    kill "$varlune_pid" 2>/dev/null || true
  fi
  [ -n "$notepad_pid" ] && kill "$notepad_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap stop EXIT

# shellcheck source=tools/wine-desktop.sh
. "$root/tools/wine-desktop.sh"
virtual=0
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display
  virtual=1
  echo "run: no X display set; using the virtual display $DISPLAY"
fi
ensure_wine_prefix
wineserver -p || true

# An unpackaged Varlune keeps its settings, statistics and log beside the program: a fresh
# folder under the prefix's user profile, with the activation consent already given.
user_dir=""
for dir in "$WINEPREFIX/drive_c/users/"*; do
  [ "$(basename "$dir")" != Public ] && user_dir=$dir && break
done
data="$user_dir/AppData/Local/Varlune"
rm -rf "$data"
mkdir -p "$data"
cp "$build/app/shell/Varlune.exe" "$data/Varlune.exe"
printf '{\n  "activationConsent": true,\n  "showOnboardingAtStartup": false\n}\n' \
  >"$data/config.json"

wine "$data/Varlune.exe" &
varlune_pid=$!
if ! wine "$tool" find Varlune_Wnd 30000 >/dev/null; then
  echo "run: Varlune did not start; its log:" >&2
  cat "$data/error.log" >&2 2>/dev/null || true
  exit 1
fi
echo "run: Varlune runs (data folder: $data)"
wine notepad &
notepad_pid=$!

if [ "$virtual" = 1 ]; then
  # Nobody sees this display: type a few keys into notepad and show what it received.
  ids=$(xdotool search --sync --onlyvisible --class notepad)
  id=${ids%%$'\n'*}
  xdotool mousemove --window "$id" 100 100 click 1
  xdotool windowfocus --sync "$id"
  sleep 1
  xdotool key --delay 60 q w e r t y space shift+q shift+1 bracketleft e
  sleep 1
  echo "run: the keys q w e r t y, space, Shift+Q, Shift+1, then the dead key ^ and e gave:"
  echo "     $(wine "$tool" text Notepad 5000)"
else
  echo "run: type into the notepad window: the keys give the Varlune layout (the key right of"
  echo "     Tab types a, the one below it q); Ctrl + Shift + Caps Lock turns Varlune off and on."
fi
read -r -p "run: press Enter to quit Varlune. " _ || true
