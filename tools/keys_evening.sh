#!/usr/bin/env bash
# An evening with keys alone and with a pad alone: for each seed, a new player goes from the map through ten
# levels and back, headless, the bot steering and launching with the keys (or the pad's stick and A) and
# working every screen with Enter (pad A) alone: the map's current level, the play dialog, the openings,
# the won and lost dialogs and the advert cards.
#   tools/keys_evening.sh [SEEDS] [BUILD_DIR]     (SEEDS: how many seeds, 1 ... SEEDS; default 5)
# Prints one line per run: the levels ended in order, won and lost, and the cards shown. Fails when a run did
# not end ten levels in order from level 1, or met more than three cards in them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seeds="${1:-5}"
build="${2:-$root/build}"
game="$build/astrobrick"
[ -x "$game" ] || { echo "keys_evening.sh: $game is not built (cmake --build build --target astrobrick)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for hands in keys pad; do
  for seed in $(seq 1 "$seeds"); do
    events="$work/$hands-$seed.jsonl"
    "$game" --headless --autoplay --hands "$hands" --seed "$seed" --data-dir "$work/$hands-$seed" \
      --seconds 1500 --events "$events" > /dev/null
    # The first ten level ends, and the cards shown before the tenth.
    read -r levels won lost cards < <(awk '
      /"type":"level_started"/ { match($0, /"level":[0-9]+/); level = substr($0, RSTART + 8, RLENGTH - 8) }
      /"type":"level_ending"/ && ended < 10 { ended++; order = order (order == "" ? "" : ",") level;
                                               if ($0 ~ /"won":true/) won++; else lost++ }
      /"type":"advert_shown"/ && ended < 10 { cards++ }
      END { printf "%s %d %d %d\n", (order == "" ? "-" : order), won, lost, cards }' "$events")
    printf '%-4s seed %-3s levels %-22s won %2d lost %2d cards %d\n' "$hands" "$seed" "$levels" "$won" "$lost" "$cards"
    # A lost level is played again, so the order may repeat a level but never skip one.
    if ! awk -v order="$levels" 'BEGIN { n = split(order, l, ","); if (n < 10 || l[1] != 1) exit 1;
                                   for (i = 2; i <= n; i++) if (l[i] != l[i-1] && l[i] != l[i-1] + 1) exit 1 }'; then
      echo "  $hands seed $seed: not ten level ends in order from level 1" >&2
      failed=1
    fi
    if [ "$cards" -gt 3 ]; then
      echo "  $hands seed $seed: $cards cards in ten levels" >&2
      failed=1
    fi
  done
done
exit "$failed"
