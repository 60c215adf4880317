# Sourced by the test scripts: starts a private X display and Wine prefix for this run and
# stops both on exit. Sets DISPLAY and WINEPREFIX.
wine_session_start() {
  local build
  build=$(realpath -m "$1")
  export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
  export WINEDEBUG=-all LC_ALL=C.UTF-8 LANG=C.UTF-8
  # Runs side by side (other build folders) may pick the same free number at once: a display
  # counts as ours only when our own Xvfb is still alive once its socket is there.
  local n i
  WINE_SESSION_XVFB=
  for n in $(seq 91 160); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    WINE_SESSION_XVFB=$!
    for i in $(seq 1 100); do
      [ -e /tmp/.X11-unix/X$n ] && break
      kill -0 "$WINE_SESSION_XVFB" 2>/dev/null || break
      sleep 0.1
    done
    sleep 0.2
    if [ -e /tmp/.X11-unix/X$n ] && kill -0 "$WINE_SESSION_XVFB" 2>/dev/null; then
      break
    fi
    kill "$WINE_SESSION_XVFB" 2>/dev/null || true
    WINE_SESSION_XVFB=
  done
  [ -n "$WINE_SESSION_XVFB" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$n
  trap wine_session_stop EXIT
  if [ ! -f "$WINEPREFIX/.morvi-ready" ]; then
    rm -rf "$WINEPREFIX"
    WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 wineboot -i >/dev/null 2>&1 </dev/null
    # No window manager under Xvfb: unmanaged windows close without the 2 s wait.
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
    timeout 60 wineserver -w
    touch "$WINEPREFIX/.morvi-ready"
  fi
  # Scratch folders of earlier runs.
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp/morvi-test-* "$WINEPREFIX"/drive_c/users/*/Temp/morvi-test-* \
    "$WINEPREFIX"/drive_c/users/*/Temp/mv[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f] 2>/dev/null || true
  # A small file system that a test can fill, for saves on a full disk (needs root; without it
  # the test that uses it says it was skipped).
  WINE_SESSION_FULL_DISK=$build/full-disk
  mkdir -p "$WINE_SESSION_FULL_DISK"
  if mountpoint -q "$WINE_SESSION_FULL_DISK" ||
    mount -t tmpfs -o size=1m tmpfs "$WINE_SESSION_FULL_DISK" 2>/dev/null; then
    export MORVI_FULL_DISK_DIR=$WINE_SESSION_FULL_DISK
  fi
  # The server runs detached from our pipes so that captured output ends with the programs.
  setsid wineserver -p </dev/null >/dev/null 2>&1
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${MORVI_FULL_DISK_DIR:-}" ] && umount "$MORVI_FULL_DISK_DIR" 2>/dev/null || true
  [ -n "${WINE_SESSION_XVFB:-}" ] && kill "$WINE_SESSION_XVFB" 2>/dev/null || true
}
