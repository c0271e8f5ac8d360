#!/usr/bin/env bash
# The bot plays every built-in level with many seeds while the rule watcher checks every physics step, and
# prints one table: runs, won, lost, stalled, and runs that broke an invariant (each listed below it).
#   tools/soak.sh                 seeds 1-60 on all cores but one
#   tools/soak.sh 1-100 [threads] other seeds ("1-100" or "3,8,20"), other thread count
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seeds="${1:-1-60}"
threads="${2:-$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))}"
build="${ASTRO_BUILD:-build}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$threads" --target test_game >/dev/null

echo "soak: every level, seeds $seeds, $threads threads"
start=$(date +%s)
status=0
ASTRO_SOAK_SEEDS="$seeds" ASTRO_SOAK_THREADS="$threads" \
  "$build/tests/test_game" --gtest_filter='BotReliability.*' --gtest_brief=1 | grep -v '^Running main' || status=$?
echo "soak: $(( $(date +%s) - start )) s"
exit "$status"
