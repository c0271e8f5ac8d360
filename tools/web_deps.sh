#!/usr/bin/env bash
# Builds the browser build's C libraries with Emscripten from Debian's own source packages (Emscripten's
# ports download their sources at build time, which a machine without the internet cannot do). The result
# is a prefix keyed by the source versions and the compiler, reused when present; prints its path last.
#   tools/web_deps.sh            build what is missing, print the prefix
#   ASTRO_WEB_DEPS=DIR           keep the prefixes under DIR (default ~/.cache/astrobrick/web-deps)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian's source packages, each built by its function below.
sources=(libsdl2 freetype libsdl2-ttf box2d sqlite3 libpng1.6 zlib)
# Part of the key with the versions: raise it whenever a library's build below changes.
recipe=2

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt lists binary packages only until the sources are listed too, as deb-src.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/astrobrick-deb-src.sources
  if ! apt-cache showsrc --only-source zlib 2>/dev/null | grep -q '^Version:'; then
    if [ ! -f "$list" ]; then
      local from=/etc/apt/sources.list.d/debian.sources
      [ -f "$from" ] || { echo "web_deps: no $from to list Debian's sources from; add deb-src lines to apt" >&2; exit 1; }
      sed 's/^Types: .*/Types: deb-src/' "$from" | $sudo tee "$list" >/dev/null
    fi
    $sudo apt-get update -qq
  fi
}

version_of() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ && v == "" { v = $2 } END { print v }'
}

ensure_deb_src
key=""
for s in "${sources[@]}"; do
  v=$(version_of "$s")
  [ -n "$v" ] || { echo "web_deps: apt knows no source package $s" >&2; exit 1; }
  key+="$s=$v;"
done
key+="emcc=$(emcc --version 2>/dev/null | sed -n 1p);recipe=$recipe;"
key+="patches=$(cat "$root"/web/patches/*.patch | sha256sum | cut -c1-16)"
hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
cache="${ASTRO_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/astrobrick/web-deps}"
prefix="$cache/$hash"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
work="$cache/work-$hash"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
printf '%s\n' "$key" | tr ';' '\n' >"$prefix/VERSIONS"
jobs=${ASTRO_WEB_JOBS:-4}

fetch() {  # fetch NAME: unpack the source package, print its folder
  local dir="$work/src-$1"
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq --only-source "$1" >"$work/$1.fetch.log" 2>&1) ||
    { echo "web_deps: apt-get source $1 failed (see $work/$1.fetch.log)" >&2; return 1; }
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_build() {  # cmake_build NAME SOURCE [cmake options...]
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" &&
    cmake --build "$work/build-$name" --parallel "$jobs" &&
    cmake --install "$work/build-$name"
}

build_zlib() {
  # Debian's zlib source leaves out the Windows files its CMake list names, so it is compiled directly.
  local src; src=$(fetch zlib) || return 1
  local out="$work/build-zlib" f
  mkdir -p "$out"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
           trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$out/$f.o" || return 1
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o && cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_libpng1.6() {
  local src; src=$(fetch libpng1.6) || return 1
  cmake_build libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_libsdl2() {
  local src; src=$(fetch libsdl2) || return 1
  # SDL's Emscripten joystick tells nothing of the axes when a pad opens, so SDL took a stick's first push
  # for where it rests and ignored it; this reports them at the first update.
  patch -d "$src" -p1 --quiet <"$root/web/patches/libsdl2-emscripten-axes-at-open.patch" || return 1
  cmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_freetype() {
  local src; src=$(fetch freetype) || return 1
  cmake_build freetype "$src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
}

build_libsdl2-ttf() {
  local src; src=$(fetch libsdl2-ttf) || return 1
  cmake_build sdl2-ttf "$src" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
}

build_box2d() {
  local src; src=$(fetch box2d) || return 1
  cmake_build box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sqlite3() {
  # Debian ships SQLite's full tree; its one-file amalgamation is generated by tclsh.
  local src; src=$(fetch sqlite3) || return 1
  local gen="$work/build-sqlite3"
  mkdir -p "$gen"
  (cd "$gen" && "$src/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null) || return 1
  emcc -O2 -c "$gen/sqlite3.c" -I"$gen" -o "$gen/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 &&
    emar rcs "$prefix/lib/libsqlite3.a" "$gen/sqlite3.o" &&
    cp "$gen/sqlite3.h" "$gen/sqlite3ext.h" "$prefix/include/"
}

run_step() {  # run_step NAME: one library, its output in a log of its own
  if ! "build_$1" >"$work/$1.log" 2>&1; then
    echo "web_deps: building $1 failed; the last lines of $work/$1.log:" >&2
    tail -20 "$work/$1.log" >&2
    return 1
  fi
  echo "web_deps: $1 built" >&2
}

mkdir -p "$prefix/lib" "$prefix/include"
# Independent libraries build side by side; libpng waits for zlib, SDL2_ttf for SDL2 and FreeType.
pids=()
(run_step zlib && run_step libpng1.6) & pids+=($!)
(run_step libsdl2 & a=$!; run_step freetype & b=$!; wait $a && wait $b && run_step libsdl2-ttf) & pids+=($!)
run_step box2d & pids+=($!)
run_step sqlite3 & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || { echo "web_deps: the libraries were not all built; nothing is kept" >&2; exit 1; }
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
