#!/usr/bin/env bash
# Whether the window shows every pixel drawn, over many levels and seeds: a frame sends the display only the
# parts it drew, so a part drawn but not sent would leave a trail or a stale brick on screen.
#   tools/present_soak.sh [-b BINARY] [-t SECONDS] [-j JOBS] [-s SEEDS] LEVEL[-LEVEL],...
# Each run plays the level with the bot for SECONDS (20 by default) in a window under a virtual display of
# its own, and from 1.5 s on, once a second, reads back what the display shows and compares it with what was
# drawn (--check-present). Exits 1 when a check found a difference or could not read the window, 2 on a bad
# command line.
set -euo pipefail

usage="usage: tools/present_soak.sh [-b BINARY] [-t SECONDS] [-j JOBS] [-s SEEDS] LEVEL[-LEVEL],..."
bin="build-release/astrobrick"
seconds=20
jobs=2
seeds=1
while getopts "b:t:j:s:" opt; do
  case "$opt" in
    b) bin="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    s) seeds="$OPTARG" ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
[ -x "$bin" ] || { echo "tools/present_soak.sh: no program at $bin; build it or pass -b BINARY" >&2; exit 2; }
# shellcheck source=tools/soak_runs.sh
source "$(dirname "$0")/soak_runs.sh"
soak_levels "tools/present_soak.sh" "$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run_one() {
  local level="$1" seed="$2" display="$3" out="$work/$1.$2"
  xvfb-run -n "$display" -s "-screen 0 1280x1024x24" \
    "$bin" --level "$level" --seed "$seed" --autoplay --mute --width 540 --height 864 \
    --data-dir "$out.data" --window-seconds "$seconds" --check-present 1.5 >"$out" 2>&1 || true
  rm -rf "$out.data"
  awk -v level="$level" -v seed="$seed" '/present checks: / {
      for (i = 1; i <= NF; ++i) {
        if ($i == "checks:") checks = $(i + 1)
        if ($i == "of" && $(i + 1) == "them") differing = $(i - 1)
        if ($i == "most") most = $(i + 1)
        if ($i == "could") unread = $(i - 1)
      }
      gsub(",", "", checks); gsub("[,)]", "", most)
      found = 1
    }
    END {
      if (!found) { printf "| %s | %s | (the run printed no checks) |||\n", level, seed; exit }
      printf "| %s | %s | %s | %s | %s | %s |\n", level, seed, checks, differing, most, unread
    }' "$out"
}
export -f run_one
export bin seconds work

printf '| level | seed | checks | checks that differed | most pixels differing | checks that could not read the window |\n'
printf '|---|---|---|---|---|---|\n'
# Displays from 400, the allocation soak's from 200, so that the two can run side by side.
soak_each "$jobs" "$seeds" 400 | tee "$work/table"
! awk -F'|' '$5 + 0 > 0 || $7 + 0 > 0 || $4 ~ /no checks/ { bad = 1 } END { exit !bad }' "$work/table"
