#!/usr/bin/env bash
# One entry point for people and CI: installs what is missing, builds with a CMake preset, then plays,
# tests, measures or packages.
#   tools/astro.sh play [game options]   build the game alone (preset default) and start it
#   tools/astro.sh test [--sanitize]     build and run every test (preset default, or sanitizers)
#   tools/astro.sh bench                 build (preset release) and run the benchmarks
#   tools/astro.sh package               build (preset package) and make the Debian package
#   tools/astro.sh web [--build-only]    build the browser version and serve it (or leave its folder)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mode="${1:-}"
[ $# -gt 0 ] && shift
case "$mode" in
  play|test|bench|package) ;;
  web) exec bash tools/web.sh "$@" ;;
  *) echo "usage: tools/astro.sh play|test|bench|package|web [options]" >&2; exit 2 ;;
esac

bash tools/setup.sh

# Each preset's build folder, as CMakePresets.json names it.
preset=default
build=build
if [ "$mode" = test ] && [ "${1:-}" = --sanitize ]; then
  shift
  preset=sanitizers
  build=build-sanitize
fi
if [ "$mode" = bench ]; then
  preset=release
  build=build-release
fi
if [ "$mode" = package ]; then
  preset=package
  build=build-package
  # Reproducible: every file of the package carries the time of the last commit, not of the build.
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)"
  fi
  export SOURCE_DATE_EPOCH
fi
flags=()
[ "${CI:-}" = true ] && flags+=(-DASTRO_WERROR=ON)

cmake --preset "$preset" "${flags[@]}" >/dev/null
# Play needs only the game itself: on a slow machine the tests and benchmarks would delay it by minutes.
targets=()
[ "$mode" = play ] && targets+=(--target astrobrick)
cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}"

case "$mode" in
  play)    exec "$build/astrobrick" "$@" ;;
  test)    ctest --preset "$preset" --parallel "$(nproc)" "$@" ;;
  bench)   for b in "$build"/bench/bench_*; do "$b" "$@"; done ;;
  package) cpack --preset package && ls "$build"/package/astrobrick_*.deb ;;
esac
