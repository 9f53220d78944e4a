#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its desktop entry and AppStream metainfo, unpacks it
# into a scratch root and runs the client from there (--version, --help, and one start on a virtual display
# that loads the plugin from the package). Prints the package's size and dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR"
rm -f corvane-client_*.deb
cpack -G DEB >/dev/null
deb=$(echo corvane-client_*.deb)
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "package: $deb, $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
# The dependencies come from the linked libraries: Qt's widgets among them, never one of our own libraries.
grep -q "libqt5widgets5" <<<"$depends" || { echo "package.sh: no Qt widgets dependency" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/example.corvane.client.desktop"
grep -q '^MimeType=x-scheme-handler/corvane;' "$root/usr/share/applications/example.corvane.client.desktop"
grep -q '^Exec=/usr/bin/corvane-client ' "$root/usr/share/applications/example.corvane.client.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.corvane.client.metainfo.xml"
for side in 16 24 32 48 64 128 256; do
  test -s "$root/usr/share/icons/hicolor/${side}x${side}/apps/corvane-client.png"
done
test -s "$root/usr/share/icons/hicolor/scalable/apps/corvane-client.svg"

client="$root/usr/bin/corvane-client"
# Every library the client needs is the system's or the package's own, found through the RPATH; so are those of
# the modules it opens on first use.
app="$root/usr/lib/corvane"
if ldd "$app/corvane-client" "$app/libaccount.so" "$app/libzvcipher.so" "$app/libzvkeychain.so" \
  "$app/libzvsignonpage.so" | grep -E "not found|$PWD"; then
  echo "package.sh: the unpacked client does not find its libraries in the package" >&2
  exit 1
fi
"$client" --version
"$client" --help >/dev/null
data="$root/data"
QTWEBENGINE_DISABLE_SANDBOX=1 CORVANE_KEYCHAIN=off xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$client" --data-dir "$data" --screenshot "$root/shot.png" >/dev/null 2>&1
grep -q "Loaded plugin account from $root/usr/lib/corvane/libaccount.so" "$data/logs/client.log"
test -s "$root/shot.png"
echo "package.sh: the unpacked client started and loaded its plugin"
