#!/usr/bin/env bash
# One entry point for people and CI: installs what is missing, builds, then plays or tests.
#   tools/astro.sh play [game options]   build and start the game
#   tools/astro.sh test [--sanitize]     build and run every test
#   tools/astro.sh bench                 build and run the benchmarks
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mode="${1:-}"
[ $# -gt 0 ] && shift
case "$mode" in
  play|test|bench) ;;
  *) echo "usage: tools/astro.sh play|test|bench [options]" >&2; exit 2 ;;
esac

bash tools/setup.sh

build="build"
flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$mode" = test ] && [ "${1:-}" = --sanitize ]; then
  shift
  build="build-sanitize"
  flags+=(-DASTRO_SANITIZE=ON -DASTRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
[ "${CI:-}" = true ] && flags+=(-DASTRO_WERROR=ON)
[ "$mode" = bench ] && flags=(-G Ninja -DCMAKE_BUILD_TYPE=Release) && build="build-release"

cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
  play)  exec "$build/astrobrick" "$@" ;;
  test)  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@" ;;
  bench) for b in "$build"/bench/bench_*; do "$b" "$@"; done ;;
esac
