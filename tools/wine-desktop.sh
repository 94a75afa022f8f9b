# Sourced by the scripts that run Windows programs under Wine: a virtual display when none is
# set, and the Wine prefix made once. WINEPREFIX must be set by the caller.

# Starts Xvfb on a free display number when DISPLAY is unset; sets xvfb_pid (empty otherwise).
start_virtual_display() {
  xvfb_pid=""
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    return 0
  done
}

# Makes the Windows 10 prefix the first time; a marker file says it is complete.
ensure_wine_prefix() {
  [ -f "$WINEPREFIX/.varlune-ready" ] && return 0
  echo "creating the Wine prefix $WINEPREFIX (once, about 30 s)"
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  wine winecfg /v win10 >/dev/null 2>&1 || true
  wineserver -w
  touch "$WINEPREFIX/.varlune-ready"
}
