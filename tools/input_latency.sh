#!/usr/bin/env bash
# Pointer-to-screen latency of builds side by side: how long after a pointer move the display shows the bat
# moved, as a player would see it.
#   tools/input_latency.sh [-n SAMPLES] [-r ROUNDS] [-l LEVEL] [-d DRAG_SECONDS] [-m MEASURER] BINARY [BINARY ...]
# Each round starts every binary in turn, on a virtual display of its own, on LEVEL (12: no tip or message
# comes first) with a sound device (OpenAL Soft writing to a wave file) and the renderer it picks itself,
# waits for play, then lets MEASURER (build/astrobrick-latency) hold the button, move the pointer SAMPLES
# times and read the bat's rows back. The table gives, per binary, the median, p90 and largest latency over
# all its samples, and the game's CPU (share of one core) while they were taken and, with -d, while the
# pointer is dragged to and fro every 8 ms for that many seconds.
set -euo pipefail

# A run re-enters this script on its own virtual display: --run-once BINARY LEVEL SAMPLES DRAG MEASURER WORK.
if [ "${1:-}" = --run-once ]; then
  run_mode=1
  shift
fi

usage="usage: tools/input_latency.sh [-n SAMPLES] [-r ROUNDS] [-l LEVEL] [-d DRAG_SECONDS] [-m MEASURER] BINARY [BINARY ...]"
samples=10
rounds=3
level=12
drag=0
measurer="build/astrobrick-latency"
while [ -z "${run_mode:-}" ] && getopts "n:r:l:d:m:" opt; do
  case "$opt" in
    n) samples="$OPTARG" ;;
    r) rounds="$OPTARG" ;;
    l) level="$OPTARG" ;;
    d) drag="$OPTARG" ;;
    m) measurer="$OPTARG" ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
if [ -z "${run_mode:-}" ]; then
  shift $((OPTIND - 1))
  [ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
  [ -x "$measurer" ] || { echo "tools/input_latency.sh: no measurer at $measurer; build it or pass -m" >&2; exit 2; }
  measurer="$(realpath "$measurer")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s/heard.wav\n' "$work" >"$work/alsoft.conf"
fi

# CPU seconds (user + system) the process has used so far.
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }

# One run on the display already set: prints the measurer's sample lines, then "cpu MEASURED DRAG".
run_once() {
  local bin="$1" data="$work/data.$RANDOM"
  ALSOFT_CONF="$work/alsoft.conf" "$bin" --level "$level" --width 540 --height 864 --data-dir "$data" \
    --window-seconds 120 >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  local c0 w0 c1 w1 c2 w2
  c0="$(cpu_seconds "$pid")"; w0="$(date +%s.%N)"
  "$measurer" -n "$samples" >"$work/one" || true
  c1="$(cpu_seconds "$pid")"; w1="$(date +%s.%N)"
  if [ "$drag" != 0 ]; then
    "$measurer" -n 1 -d "$drag" >/dev/null || true
  fi
  c2="$(cpu_seconds "$pid")"; w2="$(date +%s.%N)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
  grep '^sample' "$work/one" || true
  awk -v c0="$c0" -v c1="$c1" -v c2="$c2" -v w0="$w0" -v w1="$w1" -v w2="$w2" -v drag="$drag" 'BEGIN {
      printf "cpu %.1f %s\n", (c1 - c0) / (w1 - w0) * 100, drag == 0 ? "-" : sprintf("%.1f", (c2 - c1) / (w2 - w1) * 100) }'
}
if [ -n "${run_mode:-}" ]; then
  level="$2" samples="$3" drag="$4" measurer="$5" work="$6"
  run_once "$1"
  exit 0
fi

for round in $(seq 1 "$rounds"); do
  for bin in "$@"; do
    key="$(echo "$bin" | md5sum | cut -c1-8)"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --run-once "$(realpath "$bin")" "$level" "$samples" "$drag" "$measurer" "$work" >>"$work/$key" 2>/dev/null || true
  done
  echo "round $round of $rounds done" >&2
done

printf '| build | latency median ms | p90 ms | max ms | samples (timed out) | CPU %% while measured | CPU %% while dragged |\n'
printf '|---|---|---|---|---|---|---|\n'
for bin in "$@"; do
  key="$(echo "$bin" | md5sum | cut -c1-8)"
  awk -v bin="$bin" '
    /^sample/ && /ms$/ { v[++n] = $3 + 0 }
    /^sample/ && /no change/ { ++lost }
    /^cpu/ { cpu[++runs] = $2; drag[runs] = $3 }
    function med(a, k,   i, j, t) { for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }; return a[int((k + 1) / 2)] }
    END {
      if (n == 0) { printf "| %s | (no samples) ||||||\n", bin; exit }
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      p90 = v[int(0.9 * n) + 1 > n ? n : int(0.9 * n) + 1]
      printf "| %s | %.2f | %.2f | %.2f | %d (%d) | %s | %s |\n", bin, v[int(n / 2) + 1], p90, v[n], n, lost, med(cpu, runs), med(drag, runs)
    }' "$work/$key"
done
