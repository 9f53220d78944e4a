#!/usr/bin/env bash
# The end-to-end sign-in once more on Wayland: a headless Weston, the sign-in flows, the desktop starts, the
# window drags, raising and toasts on Qt's Wayland platform; then the client itself there (see below).
# Arguments go to ctest instead of the default selection.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-ci --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/wayland-ci" ] && break
  sleep 0.1
done
if [ ! -S "$runtime/wayland-ci" ]; then
  cat "$runtime/weston.log" >&2
  exit 1
fi
# An absolute display path: tests give their clients runtime folders of their own.
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$runtime/wayland-ci QTWEBENGINE_DISABLE_SANDBOX=1
cd "$BUILD_DIR"
if [ $# -gt 0 ]; then
  ctest --output-on-failure "$@"
else
  ctest --output-on-failure -R '^(tst_clientsignin|tst_homesignin|tst_desktopclient|tst_windowdragmove|tst_windowlayermgr|tst_toastcenter)$'
fi

# The client itself: its home window, a second start handing a link over (the running window can only ask for
# attention there), and a screenshot of the home window in the build folder.
export CORVANE_KEYCHAIN=off
data="$runtime/client"
log="$data/logs/client.log"
bin/corvane-client --data-dir "$data" >/dev/null 2>&1 &
client_pid=$!
wait_for() {
  for _ in $(seq 300); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "wayland.sh: no log line \"$1\"" >&2
  return 1
}
status=0
wait_for "Home window shown." || status=1
if [ $status -eq 0 ]; then
  bin/corvane-client --data-dir "$data" 'corvane://account.corvane.local/joinmeeting?number=123' >/dev/null 2>&1 || status=1
  wait_for "\[WindowLayerMgr\] Platform\[wayland\] lets no window activate itself" || status=1
  # What else Wayland lacks is said in the log as well.
  wait_for "\[UserInputWatch\] No native input events on platform\[wayland\]" || status=1
fi
kill "$client_pid" 2>/dev/null || true
wait "$client_pid" 2>/dev/null || true
[ $status -eq 0 ] || exit 1
rm -rf "$data"
bin/corvane-client --data-dir "$data" --screenshot "$PWD/wayland-home.png" >/dev/null 2>&1
echo "wayland.sh: the client ran on Wayland; screenshot $PWD/wayland-home.png"
