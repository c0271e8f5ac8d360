#!/usr/bin/env bash
# The window's frame cost, measured the same way each time so two builds can be compared side by side.
#   tools/frame_cost.sh [-n RUNS] [-f FRAMES] [-w WARMUP] [-s SCREEN,...] BINARY [BINARY ...]
# Each binary runs each screen with the renderer it picks itself and with --software, interleaved
# (binary by binary inside each round), under a virtual display; the table shows medians of the runs.
# Screens: idle on the map, a dialog open, the first tip, level 59 played by the bot, and level 59 with a
# sound device (OpenAL Soft writing to a wave file) for peak memory. -s runs only the screens named. Heap
# allocations a frame (the whole process, every thread) show where a build counts them ("-" for one that
# does not), and apart, for a build that tells them apart, those made outside the present (the game's own,
# which steady play should bring to 0) and inside it (where SDL's own present waits for the server's reply).
# -w sets the frames left out before counting (the program's 60 when not given), for builds that take
# --bench-warmup: -w 900 -f 1800 measures steady play after a level's start, and -w 300 an idle screen once
# its opening animation has settled (the first 60 frames end while a level's bricks still fly in).
# Missed frames: intervals between the counted frames' presents longer than one and a half 60 Hz periods.
set -euo pipefail

usage="usage: tools/frame_cost.sh [-n RUNS] [-f FRAMES] [-w WARMUP] [-s SCREEN,...] BINARY [BINARY ...]"
all_screens="map,dialog,tip,level59,level59-sound"
runs=3
frames=600
warmup=""
only="$all_screens"
while getopts "n:f:w:s:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    f) frames="$OPTARG" ;;
    w) warmup="$OPTARG" ;;
    s) only="$OPTARG" ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
IFS=, read -r -a screens <<<"$only"
for screen in "${screens[@]}"; do
  case ",$all_screens," in
    *",$screen,"*) ;;
    *) echo "tools/frame_cost.sh: no screen '$screen'; the screens are $all_screens" >&2; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$(dirname "$0")/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$0" -n "$runs" -f "$frames" ${warmup:+-w "$warmup"} -s "$only" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '[general]\ndrivers=wave\n[wave]\nfile=%s/heard.wav\n' "$work" >"$work/alsoft.conf"

screen_args() {
  case "$1" in
    map) echo "--mute" ;;
    dialog) echo "--mute --press ButtonLevel1" ;;
    tip) echo "--mute --level 1" ;;
    level59) echo "--mute --level 59 --autoplay" ;;
    level59-sound) echo "--level 59 --autoplay" ;;
  esac
}

# One run: prints "cpu median rss threads drawn allocs first split" (threads: the most seen while it ran;
# allocs: heap allocations a frame, mean/max; first: ms from the process's start to its first pixels; split:
# allocations a frame outside/inside the present, or "-").
run_once() {
  local bin="$1" screen="$2" renderer="$3" data="$work/data.$RANDOM"
  local extra=()
  [ "$renderer" = software ] && extra+=(--software)
  [ "$screen" = level59-sound ] && export ALSOFT_CONF="$work/alsoft.conf"
  # shellcheck disable=SC2046
  "$bin" $(screen_args "$screen") "${extra[@]}" --data-dir "$data" --width 540 --height 864 \
    --bench-frames "$frames" ${warmup:+--bench-warmup "$warmup"} --startup-report >"$work/out" 2>"$work/err" &
  local pid=$! threads=0 t
  while kill -0 "$pid" 2>/dev/null; do
    t="$(awk '/^Threads:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)"
    [ -n "$t" ] && [ "$t" -gt "$threads" ] && threads="$t"
    sleep 0.5
  done
  wait "$pid" || true
  unset ALSOFT_CONF
  rm -rf "$data"
  local figures first
  figures="$(awk -v threads="$threads" '/frames, logic\+render median/ {
      for (i = 1; i <= NF; ++i) {
        if ($i == "median") median = $(i + 1)
        if ($i == "CPU") cpu = $(i + 1)
        if ($i == "RSS") rss = $(i + 1)
        if ($i == "drawn,") drawn = $(i - 2)
      }
      gsub("%", "", cpu)
      line = cpu " " median " " rss " " threads " " (drawn == "" ? "-" : drawn)
    }
    /heap allocations per frame mean/ {
      for (i = 1; i <= NF; ++i) {
        if ($i == "mean") mean = $(i + 1)
        if ($i == "max") max = $(i + 1)
      }
    }
    / intervals between presents, / { missed = $6 "/" $2 }
    /heap allocations a frame: .* outside the present/ {
      for (i = 1; i <= NF; ++i) {
        if ($i == "outside") outside = $(i - 1)
        if ($i == "inside") inside = $(i - 1)
      }
    }
    END { if (line != "") print line, (mean == "" ? "-" : mean "/" max), (outside == "" ? "-" : outside "/" inside), (missed == "" ? "-" : missed) }' "$work/out")"
  [ -n "$figures" ] || return 0
  # First pixels: the title (or, for a build without one, the first frame), in ms after the process started.
  first="$(awk '/title shown|first frame shown/ && !done { for (i = 1; i <= NF; ++i) if ($i == "ms" && $(i + 1) == "after" && $(i + 3) == "process") { print $(i - 1); done = 1 } }
       END { if (!done) print "-" }' "$work/err")"
  # shellcheck disable=SC2086
  set -- $figures
  echo "$1 $2 $3 $4 $5 $6 $first $7 $8"
}

median_of() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }
# "mean/max" pairs: the run with the median mean ("-" when the build does not count them).
median_allocs() { grep -v '^-$' | sort -t/ -g -k1 | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

for round in $(seq 1 "$runs"); do
  for screen in "${screens[@]}"; do
    for renderer in default software; do
      for bin in "$@"; do
        key="$(echo "$bin" | md5sum | cut -c1-8).$screen.$renderer"
        run_once "$bin" "$screen" "$renderer" >>"$work/$key" || true
      done
    done
  done
  echo "round $round of $runs done" >&2
done

printf '| build | screen | renderer | CPU %% of a core | frame median ms | peak RSS MB | threads | frames drawn of %s | heap allocations a frame (mean/max) | of them outside/inside the present | first pixels ms | missed frames at 60 Hz / intervals |\n' "$frames"
printf '|---|---|---|---|---|---|---|---|---|---|---|---|\n'
for bin in "$@"; do
  for screen in "${screens[@]}"; do
    for renderer in default software; do
      key="$(echo "$bin" | md5sum | cut -c1-8).$screen.$renderer"
      f="$work/$key"
      [ -s "$f" ] || { printf '| %s | %s | %s | (no figures) |||||||||\n' "$bin" "$screen" "$renderer"; continue; }
      printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$bin" "$screen" "$renderer" \
        "$(cut -d' ' -f1 "$f" | median_of)" "$(cut -d' ' -f2 "$f" | median_of)" \
        "$(cut -d' ' -f3 "$f" | median_of)" "$(cut -d' ' -f4 "$f" | median_of)" \
        "$(cut -d' ' -f5 "$f" | median_of)" "$(cut -d' ' -f6 "$f" | median_allocs)" \
        "$(cut -d' ' -f8 "$f" | median_allocs)" "$(cut -d' ' -f7 "$f" | median_of)" \
        "$(cut -d' ' -f9 "$f" | median_allocs)"
    done
  done
done
