#!/usr/bin/env bash
# Runs the key store test inside a private session bus with an unlocked, throw-away keyring, so that the
# real Secret Service is exercised without the desktop session (or the user's own keyring) being touched. The
# bus is the tests' own, which starts nothing installed on demand: only the keyring started here answers.
# Arguments: the test binary and its arguments.
set -u
if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
  exec "$@"
fi
config="$(cd "$(dirname "$0")/../../support" && pwd)/test-session-bus.conf"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" dbus-run-session --config-file="$config" -- bash -c '
  printf "corvane-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || exec "$@"
  CORVANE_TEST_KEYRING=1 "$@"
' _ "$@"
