#!/usr/bin/env bash
# Takes the README's screenshots of play with the game itself, in a 540 x 864 window on a virtual display:
# levels 1, 40 and 59 played by the bot, the first tip, and the pause message.
#   Usage: tools/play_screenshots.sh [BUILD_DIR]
# The window runs in real time, so a moment differs a little from run to run; look at each picture.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
game="$build/astrobrick"
docs="$root/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() {  # shot NAME SECONDS [options...]
  local name="$1" at="$2"
  shift 2
  xvfb-run -a -s '-screen 0 1280x1024x24' "$game" --mute --width 540 --height 864 \
    --data-dir "$work/$name" --screenshot "$docs/$name.png" --screenshot-at "$at" \
    --window-seconds "$(awk "BEGIN { print $at + 0.5 }")" "$@" > /dev/null
  echo "docs/$name.png"
}

shot level01 5.0 --level 1 --autoplay
shot level40 8.6 --level 40 --autoplay
shot level59 12 --level 59 --autoplay
shot tip 2.5 --level 1
# The pointer closes the tip and the introduction (OK), launches the ball and presses the pause control.
cat > "$work/pause.txt" <<'SCRIPT'
2.2 down 0.5 0.661
2.3 up 0.5 0.661
3.3 down 0.5 0.661
3.4 up 0.5 0.661
4.0 down 0.6 0.8
4.1 up 0.6 0.8
5.5 down 0.932 0.042
5.6 up 0.932 0.042
SCRIPT
shot paused 6.5 --level 1 --script "$work/pause.txt"
