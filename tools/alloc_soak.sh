#!/usr/bin/env bash
# Heap allocations in steady window play, over many levels and seeds: one level and seed tells little, since
# what allocates is what happens first in a run (a kind of spark, a power-up's text).
#   tools/alloc_soak.sh [-b BINARY] [-w WARMUP] [-f FRAMES] [-j JOBS] [-s SEEDS] LEVEL[-LEVEL],...
# Each run plays the level with the bot in a window under a virtual display of its own (the renderer the
# program picks) and prints the allocations a frame made outside the present (the game's own) and inside it
# (where SDL's own present waits for the display server's reply). A run whose play stopped while it was
# counted (a hint, the bot won or lost) says so and is not judged: a dialog's texts are made when it opens.
# Exits 1 when a run in play allocated outside the present, or inside it 0.01 a frame or more, 2 on a bad
# command line. (X11 itself asks for a reply every 65,536 requests, which allocates 3 once in a while: about
# every 40 s of level 59.)
set -euo pipefail

usage="usage: tools/alloc_soak.sh [-b BINARY] [-w WARMUP] [-f FRAMES] [-j JOBS] [-s SEEDS] LEVEL[-LEVEL],..."
bin="build-release/astrobrick"
warmup=300
frames=900
jobs=2
seeds=1
while getopts "b:w:f:j:s:" opt; do
  case "$opt" in
    b) bin="$OPTARG" ;;
    w) warmup="$OPTARG" ;;
    f) frames="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    s) seeds="$OPTARG" ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
[ -x "$bin" ] || { echo "tools/alloc_soak.sh: no program at $bin; build it or pass -b BINARY" >&2; exit 2; }
# shellcheck source=tools/soak_runs.sh
source "$(dirname "$0")/soak_runs.sh"
soak_levels "tools/alloc_soak.sh" "$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run_one() {
  local level="$1" seed="$2" display="$3" out="$work/$1.$2"
  xvfb-run -n "$display" -s "-screen 0 1280x1024x24" \
    "$bin" --level "$level" --seed "$seed" --autoplay --mute --width 540 --height 864 \
    --data-dir "$out.data" --bench-warmup "$warmup" --bench-frames "$frames" >"$out" 2>&1 || true
  rm -rf "$out.data"
  awk -v level="$level" -v seed="$seed" -v frames="$frames" '/frames, logic\+render median/ {
      for (i = 1; i <= NF; ++i) if ($i == "drawn,") drawn = $(i - 2)
    }
    /play stopped at counted frame/ { for (i = 1; i <= NF; ++i) if ($i == "frame") stopped = $(i + 1) }
    /heap allocations a frame: .* outside the present/ {
      for (i = 1; i <= NF; ++i) {
        if ($i == "outside") outside = $(i - 1)
        if ($i == "(max") max = $(i + 1)
        if ($i == "frames" && $(i + 1) == "allocating),") allocating = $(i - 1)
        if ($i == "inside") inside = $(i - 1)
      }
      gsub(",", "", max)
      found = 1
    }
    END {
      if (!found) { printf "| %s | %s | (the run ended before the frames were counted) ||||\n", level, seed; exit }
      if (stopped != "") { printf "| %s | %s | (play stopped at counted frame %s: a dialog, a won or lost level) ||||\n", level, seed, stopped; exit }
      if (drawn < frames * 0.95) { printf "| %s | %s | (the level ended while counted: %s of %s frames drawn) ||||\n", level, seed, drawn, frames; exit }
      printf "| %s | %s | %s | %s | %s | %s |\n", level, seed, outside, max, allocating, inside
    }' "$out"
}
export -f run_one
export bin warmup frames work

printf '| level | seed | outside the present, a frame | most in a frame | frames allocating | inside the present, a frame |\n'
printf '|---|---|---|---|---|---|\n'
# Displays from 200, the present soak's from 400, so that the two can run side by side.
soak_each "$jobs" "$seeds" 200 | tee "$work/table"
! awk -F'|' '$4 + 0 > 0 || $7 + 0 >= 0.01 { bad = 1 } END { exit !bad }' "$work/table"
