#!/usr/bin/env bash
# The built client met from outside, started as a person starts it (its own main(), no test program):
# - X11 (Xvfb): a screen-reader library reads it over AT-SPI (the accessibility bus and registry on a private
#   session bus) and Tab walks it, on the home window and each login page; then a real pointer (xdotool) drags
#   the home window by its title bar and the window has to move.
# - Wayland (a headless wlroots compositor, sway): the same drag with a virtual pointer on its seat.
# ACCEPTANCE_REPORT_ONLY=1 prints the faults of the AT-SPI walk without failing (to see a client as it was);
# CLIENT names another client binary, ACCEPTANCE_OUT the folder for the AT-SPI table (default: the build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
[ -n "${CLIENT:-}" ] || [ -x "$BUILD_DIR/bin/corvane-client" ] || scripts/build.sh
client=$(realpath "${CLIENT:-$BUILD_DIR/bin/corvane-client}")
out=$(realpath "${ACCEPTANCE_OUT:-$BUILD_DIR}")
py=/usr/bin/python3 # Debian's, with pyatspi

work=$(mktemp -d)
chmod 700 "$work"
wl="" # the compositor's runtime folder, below
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" ${wl:+"$wl"}
}
trap cleanup EXIT
fail() {
  echo "acceptance.sh: $*" >&2
  for f in "$work"/*.log "$work"/*/logs/client.log; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}
wait_for() { # wait_for SECONDS COMMAND...
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

export CORVANE_KEYCHAIN=off QTWEBENGINE_DISABLE_SANDBOX=1
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# --- X11: a private display and session bus, the accessibility bus on it.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --print-address=4 4>"$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$work/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
# Its socket goes to the runtime folder: a private one, so that runs beside each other do not meet.
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' '
}
wait_for 10 a11y_address || fail "the accessibility bus did not start"
a11y=$(a11y_address)
# Debian's launcher does not publish the address on the root window, where Qt looks for it first. (The display
# keeps it only without a server reset when a client leaves: -noreset above.)
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$a11y"
# The registry, which lists the applications, is started on the accessibility bus on demand.
DBUS_SESSION_BUS_ADDRESS=$a11y dbus-send --session --print-reply --dest=org.a11y.atspi.Registry \
  /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible \
  string:ChildCount >/dev/null || fail "the accessibility registry does not answer"

data="$work/client-x11"
"$client" --data-dir "$data" --lang en >"$work/client-x11.log" 2>&1 &
client_pid=$!
pids+=($client_pid)
wait_for 20 grep -q "Home window shown." "$data/logs/client.log" || fail "the client did not show its home window"
if ! wait_for 5 grep -q "Accessibility helper installed on the widget application" "$data/logs/client.log"; then
  [ "${ACCEPTANCE_REPORT_ONLY:-0}" = 1 ] || fail "the client's log does not say where the accessibility helper went"
  echo "acceptance.sh: the client's log does not say where the accessibility helper went"
fi

walk_args=()
[ "${ACCEPTANCE_REPORT_ONLY:-0}" = 1 ] && walk_args+=(--report-only)
timeout 240 "$py" scripts/acceptance/atspi_walk.py corvane-client "$out/atspi-table.md" "$client_pid" \
  "${walk_args[@]}" || fail "the AT-SPI walk found faults (table in $out/atspi-table.md)"

# A real pointer drags the home window by its title bar (left of the more button, in the bar's empty part).
window=$(xdotool search --onlyvisible --pid "$client_pid" | head -n1)
[ -n "$window" ] || fail "no window of the client on the display"
read -r grab_x grab_y <"$out/atspi-title-bar-point"
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=' | tr '\n' ' '; }
before=$(geometry)
eval "$before"
x0=$X y0=$Y
xdotool mousemove --sync "$grab_x" "$grab_y" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --sync $((grab_x + step * 15)) $((grab_y + step * 10))
done
xdotool mouseup 1
sleep 0.5
eval "$(geometry)"
echo "acceptance.sh: X11 drag by the title bar: window at $x0,$y0 before, $X,$Y after (pointer moved 120,80)"
[ $((X - x0)) -eq 120 ] && [ $((Y - y0)) -eq 80 ] || fail "the home window did not follow the pointer on X11"
kill "$client_pid" 2>/dev/null || true
wait "$client_pid" 2>/dev/null || true

# --- Wayland: sway, headless, and a virtual pointer on its seat (wlroots' virtual-pointer protocol) pressing,
# moving and releasing like a mouse. Sway will not run as root; it runs as nobody, and the client (any user)
# joins it through the socket.
if ! command -v sway >/dev/null; then
  fail "sway is not installed"
fi
# Its own folder, not under the private work folder, which the compositor's user can not enter.
wl=$(mktemp -d)
printf '%s\n' 'output HEADLESS-1 resolution 1600x1000 position 0 0' 'for_window [app_id=".*"] floating enable' \
  'focus_follows_mouse no' 'default_border none' 'default_floating_border none' >"$wl/config"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$wl"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$wl"
env -i PATH=/usr/bin:/bin HOME="$wl" XDG_RUNTIME_DIR="$wl" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman "${as_user[@]}" sway -c "$wl/config" >"$work/sway.log" 2>&1 &
pids+=($!)
wait_for 10 compgen -G "$wl/sway-ipc.*.sock" || fail "sway did not start"
export SWAYSOCK=$(compgen -G "$wl/sway-ipc.*.sock" | head -n1)
socket=$(cd "$wl" && ls wayland-* | grep -v lock | head -n1)
# The data folder of the run above, where the privacy policy is agreed: the agreement's pop would cover the bar.
data="$work/client-x11"
mv "$data/logs/client.log" "$data/logs/client-x11.log"
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wl/$socket" XDG_RUNTIME_DIR="$work" \
  "$client" --data-dir "$data" --lang en >"$work/client-wayland.log" 2>&1 &
client_pid=$!
pids+=($client_pid)
wait_for 20 grep -q "Home window shown." "$data/logs/client.log" || fail "the client did not show its window on Wayland"
rect() {
  swaymsg -t get_tree | "$py" -c '
import json, sys
def find(node):
    if node.get("pid") == '"$client_pid"':
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        hit = find(child)
        if hit:
            return hit
hit = find(json.load(sys.stdin))
print(hit["rect"]["x"], hit["rect"]["y"]) if hit else sys.exit(1)'
}
wait_for 10 rect || fail "sway does not list the client's window"
sleep 1
read -r x0 y0 <<<"$(rect)"
# The same point of the title bar as on X11, from the window's top left.
read -r off_x off_y <"$out/atspi-title-bar-offset"
# A virtual pointer (the compositor's seat has no pointer until one is added) presses, moves and releases.
timeout 30 "$py" scripts/acceptance/wl_pointer_drag.py "$wl/$socket" 1600 1000 $((x0 + off_x)) $((y0 + off_y)) 120 80 \
  || fail "the virtual pointer could not drag"
read -r x1 y1 <<<"$(rect)"
echo "acceptance.sh: Wayland drag by the title bar: window at $x0,$y0 before, $x1,$y1 after (pointer moved 120,80)"
# The compositor takes the drag over once the pointer has gone the start-drag distance: most of the way.
[ $((x1 - x0)) -ge 60 ] && [ $((y1 - y0)) -ge 40 ] || fail "the home window did not follow the pointer on Wayland"
echo "acceptance.sh: the client reads, walks and moves well from outside"
