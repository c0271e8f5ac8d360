#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each on its committed corpus
# and the past finds; new inputs and any crash land under build-fuzz/, never in the committed folders.
#   tools/fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 60), every target unless named
#   tools/fuzz.sh --ci                    the CI run: a few seconds per target, fails on any find
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds=60
if [ "${1:-}" = --ci ]; then
  seconds=8
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi

bash tools/setup.sh
build="build-fuzz"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASTRO_FUZZ=ON \
  -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF -DASTRO_WINDOW=OFF >/dev/null
cmake --build "$build" --target fuzz_all --parallel "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# The store target syncs every save; on a memory file system that costs nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

failed=0
summary=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "fuzz: no target $t (have: $(ls fuzz/corpus | tr '\n' ' '))" >&2; exit 2; }
  work="$build/corpus/$t"
  finds="$build/finds/$t"
  mkdir -p "$work" "$finds" "fuzz/crashes/$t"
  log="$build/fuzz-$t.log"
  # The first folder receives new inputs; the committed corpus and past finds are only read.
  status=0
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$finds/" "$work" "fuzz/corpus/$t" "fuzz/crashes/$t" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  if [ "$status" -eq 0 ]; then
    summary+=("$(printf '%-16s %12s runs in %ss, no finding' "$t" "${runs:-?}" "$seconds")")
  else
    failed=1
    summary+=("$(printf '%-16s FOUND A PROBLEM (status %s): see %s and %s' "$t" "$status" "$log" "$finds")")
    tail -n 30 "$log" >&2
  fi
done
printf '%s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target found a problem; once it is mended, copy the input into fuzz/crashes/<target>/" >&2
  exit 1
fi
