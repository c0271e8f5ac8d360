#!/usr/bin/env bash
# How long the player model takes to find one lone brick, by where it sits: every level ends with such a
# hunt, so a level author can see which places make a slow last brick (the top rows, the side walls).
#   tools/lone_brick.sh [PLAYS] [SKILL]     default 300 plays, casual
# Prints per place the mean seconds to the hit and the shares of hunts over 30 s and over 60 s.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
plays="${1:-300}"
skill="${2:-casual}"
threads="${ASTRO_THREADS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One level per place, a single small red brick.
n=0
{
  echo "{"
  for y in 0.7 2.8 4.9 7.0 8.4 9.1; do
    for x in 0.0 1.4 2.8 4.2 5.6 6.3; do
      n=$((n + 1))
      [[ $n -gt 1 ]] && echo ","
      printf '\t{"Level%03d", ",-,-,-,R,1,%s,%s"}' "$n" "$x" "$y"
      echo "$n $x $y" >> "$work/places"
    done
  done
  echo
  echo "};"
} > "$work/Levels.json"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$threads" --target astrobrick-playtest >/dev/null
build/astrobrick-playtest --table "$work/Levels.json" --levels "1-$n" --skills "$skill" --plays "$plays" \
  --threads "$threads" --each > "$work/plays"

echo "$plays $skill plays per place; seconds until the lone brick is hit"
awk -v skill="$skill" '
  NR == FNR { x[$1] = $2; y[$1] = $3; next }
  $2 == skill { n[$1]++; sum[$1] += $7; if ($7 > 30) over30[$1]++; if ($7 > 60) over60[$1]++ }
  END {
    printf "%5s %5s %6s %7s %7s\n", "x", "y", "mean", ">30 s", ">60 s"
    for (l = 1; l in x; l++)
      printf "%5s %5s %6.1f %6.1f%% %6.2f%%\n", x[l], y[l], sum[l] / n[l], 100 * over30[l] / n[l],
             100 * over60[l] / n[l]
  }' "$work/places" "$work/plays"
