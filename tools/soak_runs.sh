# Sourced by the window soaks: the list of levels they take, and their runs side by side.

# Sets `levels` from LEVEL[-LEVEL],...; exits 2 with a message naming the script on anything else.
soak_levels() {
  local script="$1" part l
  levels=()
  IFS=, read -r -a parts <<<"$2"
  for part in "${parts[@]}"; do
    if [[ "$part" =~ ^([0-9]+)-([0-9]+)$ ]]; then
      for ((l = BASH_REMATCH[1]; l <= BASH_REMATCH[2]; ++l)); do levels+=("$l"); done
    elif [[ "$part" =~ ^[0-9]+$ ]]; then
      levels+=("$part")
    else
      echo "$script: '$part' is not a level or a range of levels" >&2
      exit 2
    fi
  done
}

# Calls the exported `run_one LEVEL SEED DISPLAY` for each level and seeds 1..SEEDS, JOBS at once, and prints
# the rows they print sorted by level and seed. Each run has a virtual display of its own, numbered from
# FIRST_DISPLAY: on a shared one, a window that opens takes the focus from one still playing, which pauses.
soak_each() {
  local jobs="$1" seeds="$2" display="$3" level seed
  for level in "${levels[@]}"; do
    for seed in $(seq 1 "$seeds"); do
      echo "$level $seed $display"
      display=$((display + 1))
    done
  done | xargs -P "$jobs" -n 3 bash -c 'run_one "$0" "$1" "$2"' | sort -t'|' -k2,2n -k3,3n
}
