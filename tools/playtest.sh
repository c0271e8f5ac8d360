#!/usr/bin/env bash
# Builds astrobrick-playtest and plays the levels with the human-like player at three skills.
#   tools/playtest.sh                          every level, 30 plays per level and skill
#   tools/playtest.sh --levels 18,22 --plays 10 --table /tmp/Levels.json
# A design can be tried before it is committed: export the scene to a scratch file and pass it as --table.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
threads=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$threads" --target astrobrick-playtest >/dev/null
exec build/astrobrick-playtest --threads "$threads" "$@"
