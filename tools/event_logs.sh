#!/usr/bin/env bash
# Records the bot's event logs over every level and a few seeds, or compares two recordings, so that a
# change meant to keep play as it was can show that it did.
#   tools/event_logs.sh record BINARY DIR   writes DIR/level-N-seed-S.jsonl
#   tools/event_logs.sh compare DIR_A DIR_B prints the logs that differ; exit status 1 if any
set -euo pipefail
mode="${1:-}"
case "$mode" in
  record)
    binary="$2"; out="$3"
    mkdir -p "$out"
    levels="${LEVELS:-$(seq 1 60)}"
    seeds="${SEEDS:-1 7 42}"
    jobs="${JOBS:-4}"
    for level in $levels; do
      for seed in $seeds; do
        echo "$level $seed"
      done
    done | xargs -P "$jobs" -n 2 sh -c 'd="$(mktemp -d)"; "$0" --headless --level "$1" --autoplay --seed "$2" \
      --data-dir "$d" --events "'"$out"'/level-$1-seed-$2.jsonl" >/dev/null 2>&1 || echo "run failed: level $1 seed $2" >&2; rm -rf "$d"' "$binary"
    ;;
  compare)
    a="$2"; b="$3"; bad=0
    for file in "$a"/*.jsonl; do
      name="$(basename "$file")"
      if ! cmp -s "$file" "$b/$name"; then echo "differs: $name"; bad=1; fi
    done
    [ "$bad" = 0 ] && echo "all $(ls "$a"/*.jsonl | wc -l) logs identical"
    exit "$bad"
    ;;
  *) echo "usage: tools/event_logs.sh record BINARY DIR | compare DIR_A DIR_B" >&2; exit 2 ;;
esac
