#!/usr/bin/env bash
# The monkey (tools/monkey/) over many seeds side by side: every run's figures, then the totals (runs,
# launches of the app, game hours, rule checks, levels, wins). A run that breaks a rule, exits badly or
# draws a sanitizer report fails the soak; its seed, rule and last actions and events are printed and kept
# in the report folder.
#   tools/monkey_soak.sh                      seeds 1-12, 600 s each, 6 at a time, the default build
#   tools/monkey_soak.sh --build build-sanitize --seeds 1-400 --seconds 1800 --jobs 6
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build=build
seeds=1-12
seconds=600
jobs=6
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "monkey_soak: unknown option $1 (--build DIR, --seeds A-B, --seconds S, --jobs J)" >&2; exit 2 ;;
  esac
done
first="${seeds%-*}"
last="${seeds#*-}"
monkey="$build/astrobrick-monkey"
[ -x "$monkey" ] || { echo "monkey_soak: $monkey is not built; build the target astrobrick-monkey" >&2; exit 2; }

out="$(mktemp -d "${TMPDIR:-/tmp}/astro-monkey-soak-XXXXXX")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
start=$(date +%s)
echo "monkey_soak: seeds $first-$last, $seconds s each, $jobs at a time, $monkey"
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  '"$0" --seed {} --seconds "$1" >"$2/{}.out" 2>"$2/{}.err"; echo $? >"$2/{}.status"' \
  "$monkey" "$seconds" "$out"

failed=0
for seed in $(seq "$first" "$last"); do
  status=$(cat "$out/$seed.status")
  if [ "$status" != 0 ] || grep -q -E 'runtime error|AddressSanitizer|LeakSanitizer' "$out/$seed.err"; then
    failed=$((failed + 1))
    echo "---- seed $seed: exit $status"
    cat "$out/$seed.out" "$out/$seed.err"
  fi
done
# "astrobrick-monkey: seed 3 ok: 72000 frames, game 1146.8 s, 144020 checks, 10 levels started, 2 won,
#  1 returns to the map, 2 launches"
cat "$out"/*.out | awk -v failed="$failed" -v wall="$(( $(date +%s) - start ))" '
  /astrobrick-monkey: seed/ {
    runs++; frames += $5; game += $8; checks += $10; levels += $12; won += $15; launches += $22
  }
  END {
    printf "monkey_soak: %d runs, %d launches, %d frames, %.1f game hours, %d rule checks, %d levels started, %d won, %d failed, wall %d s\n",
      runs, launches, frames, game / 3600, checks, levels, won, failed, wall
  }'
if [ "$failed" -gt 0 ]; then
  echo "monkey_soak: reports kept in $out" >&2
  exit 1
fi
rm -rf "$out"
