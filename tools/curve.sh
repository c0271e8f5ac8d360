#!/usr/bin/env bash
# The long run of the level curve: every built-in level at every skill, 30 plays each, checked as the
# test checks a few seeds (no casual or good play over 60 s without progress, no band of ten levels easier
# than the one before it, no level twice as long to clear as its neighbours).
#   tools/curve.sh                    the check (status 1 on a fault)
#   tools/curve.sh --docs REV         also writes docs/level-curve.md and docs/level-curve.svg, the curve of
#                                     the committed levels beside that of revision REV as "before"
#   tools/curve.sh --plays 10 ...     other options go to astrobrick-playtest (see its --help)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
threads="${ASTRO_THREADS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
args=(--plays 30 --threads "$threads" --check)
if [[ "${1:-}" == "--docs" ]]; then
  [[ $# -ge 2 ]] || { echo "curve.sh: --docs needs a revision" >&2; exit 2; }
  before="$(mktemp --suffix=.json)"
  trap 'rm -f "$before" "$before.md"' EXIT
  rev="$2"
  git show "$rev:game/levels/Levels.json" > "$before"
  args+=(--before "$before" --curve "$before.md" --plot docs/level-curve.svg)
  shift 2
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$threads" --target astrobrick-playtest >/dev/null
status=0
build/astrobrick-playtest "${args[@]}" "$@" || status=$?
if [[ -n "${before:-}" && -s "$before.md" ]]; then
  {
    echo "# The curve of the built-in levels"
    echo
    echo "Made by \`tools/curve.sh --docs $rev\`: the player model"
    echo "(\`tools/player_model.hpp\`) plays every level at three skills; before is the table of that revision,"
    echo "after the committed one. The picture is [level-curve.svg](level-curve.svg)."
    echo
    cat "$before.md"
  } > docs/level-curve.md
fi
exit "$status"
