#!/usr/bin/env bash
# The browser build: installs what is missing, builds the libraries from Debian's sources (once), the game
# with Emscripten, and the site folder around it; then serves it, or leaves it.
#   tools/web.sh                 build and serve on http://127.0.0.1:8080/
#   tools/web.sh --build-only    build and print the site folder (copy it to any static host)
#   ASTRO_WEB_PORT=N             serve on another port
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

serve=1
case "${1:-}" in
  "") ;;
  --build-only) serve=0 ;;
  *) echo "usage: tools/web.sh [--build-only]" >&2; exit 2 ;;
esac

bash tools/setup.sh
bash tools/setup.sh --web

jobs=${ASTRO_WEB_JOBS:-$(nproc)}
# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
deps=$(ASTRO_WEB_JOBS=$(( jobs > 4 ? 4 : jobs )) bash tools/web_deps.sh | tail -1)

# The icons are painted by the desktop build's own tool, which runs on this machine.
cmake --preset default >/dev/null
cmake --build --preset default --target astro-make-icons --parallel "$jobs" >/dev/null
icon_tool="$root/build/astro-make-icons"

build=build-web
# Libraries of another key (new Debian versions, another recipe) are found again, not taken from what the
# last configure found and cached.
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/deps-prefix" 2>/dev/null)" != "$deps" ]; then
  rm -f "$build/CMakeCache.txt"
fi
# Size over speed: a smaller download, and clang 14 crashes splitting some of the game's coroutines at -O2.
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" -DASTRO_ICON_TOOL="$icon_tool" \
  -DOPENAL_INCLUDE_DIR="$(em-config CACHE)/sysroot/include/AL" -DOPENAL_LIBRARY=openal \
  ${CI:+-DASTRO_WERROR=ON} >/dev/null
echo "$deps" >"$build/deps-prefix"
cmake --build "$build" --parallel "$jobs"
site="$root/$build/site"

if [ "$serve" -eq 0 ]; then
  echo "$site"
  exit 0
fi
port=${ASTRO_WEB_PORT:-8080}
echo "Astrobrick is served on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
