#!/usr/bin/env bash
# Installs the Debian packages Astrobrick needs; does nothing when they are all there.
#   tools/setup.sh          what the desktop build, its tests and its package need
#   tools/setup.sh --web    what the browser build and its test need (tools/web.sh)
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev
          libsqlite3-dev libx11-dev libxext-dev libxtst-dev libpixman-1-dev libfontconfig-dev googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth
          clang clang-format libclang-rt-14-dev)

# libpng writes the screenshots and icons; the rest build the Debian package, check the desktop files and
# check and compile the catalogues (gettext).
packages+=(libpng-dev dpkg-dev file desktop-file-utils appstream groff-base gettext)

# A nested Wayland compositor, so that a test opens a real Wayland window inside the virtual X display and
# reads back what it shows (xwd).
packages+=(weston x11-apps)

# The browser build: Emscripten; dpkg-dev and tcl to unpack Debian's sources and make SQLite's one-file
# source; Chromium and node to test the page.
if [ "${1:-}" = --web ]; then
  packages=(emscripten dpkg-dev tcl chromium python3 fonts-dejavu-core ninja-build cmake gettext)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
