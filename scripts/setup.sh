#!/usr/bin/env bash
# Installs what the project needs on Debian 12 (only the packages that are missing).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev libqt5sql5-sqlite
  qtwebengine5-dev libqt5webchannel5-dev
  libqrencode-dev libssl-dev iso-codes qtkeychain-qt5-dev libqt5x11extras5-dev libxcb1-dev libfontconfig-dev
  gnome-keyring dbus
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core fonts-wqy-microhei
  clang-14 libclang-rt-14-dev
  valgrind
  weston qtwayland5
  file desktop-file-utils appstream lintian
  at-spi2-core python3-pyatspi x11-utils xdotool sway
  libgrpc++-dev protobuf-compiler-grpc protobuf-compiler libprotobuf-dev libsystemd-dev openssl tinyproxy
  # The server's shared database on PostgreSQL (Qt's driver), and a server for its tests (initdb, pg_ctl).
  libqt5sql5-psql postgresql
  # What a desktop brings that the tests must neither need nor meet: GTK's platform theme (layout checks at the
  # desktop's font) and the desktop portal (installed, it must not answer on the tests' own bus).
  qt5-gtk-platformtheme xdg-desktop-portal
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
