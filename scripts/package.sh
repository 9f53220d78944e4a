#!/usr/bin/env bash
# Builds the Debian package from the build folder and proves that the package is the program:
# - lintian finds no error and no warning (packaging/README.md lists the informational tags left, with reasons);
# - apt would install it on this system (its dependencies resolve);
# - its desktop entry, AppStream metainfo (no screenshot under an address that never resolves) and icons check;
# - its binaries are hardened (bound at load, full RELRO, fortified libc calls);
# - unpacked into a scratch root, the client runs from there (--version, --help, a start that loads the plugin),
#   finds every library and every file it reads at run time inside the package (defaults, demo accounts, the
#   calling-code table one folder above the client), and a new user signs in on the package's files with a +44
#   number (tests/e2e/tst_packagedsignin, run from beside the packaged client).
# Prints the package's size, dependencies and lintian's findings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR"
rm -f corvane-client_*.deb corvane-accountd_*.deb
cpack -G DEB >/dev/null
deb=$(echo corvane-client_*.deb)
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "package: $deb, $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
# The dependencies come from the linked libraries: Qt's widgets among them, never one of our own libraries.
grep -q "libqt5widgets5" <<<"$depends" || { echo "package.sh: no Qt widgets dependency" >&2; exit 1; }
# Private libraries need no ldconfig run: no maintainer scripts at all.
if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|postrm|preinst|prerm|triggers'; then
  echo "package.sh: the package runs maintainer scripts or triggers" >&2
  exit 1
fi

# Errors and warnings fail; packaging/README.md gives the reason of each informational tag left.
echo "lintian:"
lintian --fail-on error,warning --display-info --show-overrides "$deb"
apt-get install --simulate -qq "./$deb" >/dev/null || {
  echo "package.sh: apt can not install the package here (its dependencies do not resolve)" >&2
  exit 1
}

root=$(mktemp -d)
client_pid=
cleanup() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/example.corvane.client.desktop"
grep -q '^MimeType=x-scheme-handler/corvane;' "$root/usr/share/applications/example.corvane.client.desktop"
grep -q '^Exec=/usr/bin/corvane-client ' "$root/usr/share/applications/example.corvane.client.desktop"
metainfo="$root/usr/share/metainfo/example.corvane.client.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
# A software centre shows the metainfo's screenshots from their addresses: none may point at a name reserved
# for examples, which never resolves.
if grep -E '<image[^>]*>https?://[^/<]*\.(example|invalid|test)[/<]' "$metainfo"; then
  echo "package.sh: the metainfo names screenshots at an address that never resolves" >&2
  exit 1
fi
for side in 16 24 32 48 64 128 256; do
  test -s "$root/usr/share/icons/hicolor/${side}x${side}/apps/corvane-client.png"
done
test -s "$root/usr/share/icons/hicolor/scalable/apps/corvane-client.svg"

client="$root/usr/bin/corvane-client"
# Every library the client needs is the system's or the package's own, found through the RPATH; so are those of
# the modules it opens on first use.
app="$root/usr/lib/corvane/bin"
if ldd "$app/corvane-client" "$app/libaccount.so" "$app/libzvcipher.so" "$app/libzvkeychain.so" \
  "$app/libzvsignonpage.so" | grep -E "not found|$PWD"; then
  echo "package.sh: the unpacked client does not find its libraries in the package" >&2
  exit 1
fi
# What the client reads at run time, where it reads it: beside itself, and the calling codes one folder up.
for file in bin/Resources/config/defaults.json bin/Resources/data/demo_accounts.json \
  Resources/data/country_calling_code.json; do
  test -s "$root/usr/lib/corvane/$file" || { echo "package.sh: the package lacks $file" >&2; exit 1; }
done
# Built hardened: every program and library binds its symbols at load and has read-only relocations (full
# RELRO); the client and its libraries call libc's fortified functions.
fortified=0
while IFS= read -r elf; do
  readelf -dW "$elf" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || { echo "package.sh: $elf is not bound at load" >&2; exit 1; }
  readelf -lW "$elf" | grep -q GNU_RELRO || { echo "package.sh: $elf has no RELRO" >&2; exit 1; }
  readelf -sW --dyn-syms "$elf" | grep -qE ' UND __[a-z_]+_chk' && fortified=$((fortified + 1))
done < <(find "$app" -type f \( -name '*.so' -o -name corvane-client \))
[ "$fortified" -gt 0 ] || { echo "package.sh: no fortified libc calls in the package" >&2; exit 1; }
echo "package.sh: every binary bound at load with full RELRO; $fortified use fortified libc calls"
"$client" --version
"$client" --help >/dev/null
data="$root/data"
QTWEBENGINE_DISABLE_SANDBOX=1 CORVANE_KEYCHAIN=off xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$client" --data-dir "$data" --screenshot "$root/shot.png" >/dev/null 2>&1
grep -q "Loaded plugin account from $root/usr/lib/corvane/bin/libaccount.so" "$data/logs/client.log"
# The client itself reads the calling-code table from the package (once its window has painted).
grep -qE "Loaded [0-9]+ calling codes\." "$data/logs/client.log" || {
  grep "calling code" "$data/logs/client.log" >&2
  echo "package.sh: the unpacked client did not read the calling-code table" >&2
  exit 1
}
test -s "$root/shot.png"
echo "package.sh: the unpacked client started and loaded its plugin"

# The account service's package from the same run: the server finds its libraries beside it and answers --help.
server_deb=$(echo corvane-accountd_*.deb)
[ -f "$server_deb" ] || { echo "package.sh: cpack made no corvane-accountd package" >&2; exit 1; }
echo "package: $server_deb, depends: $(dpkg-deb -f "$server_deb" Depends)"
dpkg -x "$server_deb" "$root/server"
if ldd "$root/server/usr/lib/corvane-accountd/corvane-accountd" | grep -E "not found|$PWD"; then
  echo "package.sh: the unpacked server does not find its libraries in the package" >&2
  exit 1
fi
"$root/server/usr/lib/corvane-accountd/corvane-accountd" --help | grep -q -- "--config"
test -s "$root/server/lib/systemd/system/corvane-accountd.service"
test -s "$root/server/etc/corvane-accountd/corvane-accountd.conf"
echo "package.sh: the unpacked server answered --help"
# A first sign-in with a number outside +86 on the package's files: the sign-in test, copied beside the packaged
# client, loads the package's plugin, libraries and data through the client's own paths (its RPATH and the
# application folder), agrees on the first start and signs in with +44 7700900123 through the real widgets.
probe="$app/tst_packagedsignin"
cp bin/tst_packagedsignin "$probe"
if ldd "$probe" | grep -E "not found|$PWD"; then
  echo "package.sh: the sign-in test does not run on the package's libraries alone" >&2
  exit 1
fi
(cd "$root" && QTWEBENGINE_DISABLE_SANDBOX=1 CORVANE_KEYCHAIN=off QT_LOGGING_RULES='*.debug=false' \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$probe")
rm "$probe"
echo "package.sh: signed in with a +44 number on the unpacked package"
