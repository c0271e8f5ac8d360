#!/usr/bin/env bash
# Takes the README's screenshots of the screens around the play field with the game itself, in a 540 x 864
# window on a virtual display: consent (German), the map fresh and after a few levels, the play, won and
# options dialogs, and an interstitial.   Usage: tools/app_screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
game="$build/astrobrick"
docs="$root/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() {  # shot NAME DATA_DIR SECONDS [options...]
  local name="$1" data="$2" at="$3"
  shift 3
  xvfb-run -a -s '-screen 0 1280x1024x24' "$game" --mute --software --width 540 --height 864 \
    --data-dir "$data" --screenshot "$docs/$name.png" --screenshot-at "$at" \
    --window-seconds "$(awk "BEGIN { print $at + 0.5 }")" "$@" > /dev/null
  echo "docs/$name.png"
}

shot consent-de "$work/fresh-de" 1.5 --lang de
shot map-fresh "$work/fresh" 2
# A player who has won the first five levels, the bot playing for them headless.
for level in 1 2 3 4 5; do
  "$game" --headless --level "$level" --autoplay --data-dir "$work/played" --seed "$level" > /dev/null
done
shot map-played "$work/played" 2
shot dialog-play "$work/played" 2.5 --press ButtonLevel3
shot dialog-options "$work/played" 2.5 --press IconOptions
# Level 1 takes the bot about 22 s; the count-up runs 5 s after the dialog lands.
shot dialog-won "$work/won" 26 --ads none --level 1 --autoplay
shot interstitial "$work/ad" 24 --level 1 --autoplay
