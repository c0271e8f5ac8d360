#!/usr/bin/env bash
# Takes the README's screenshots with the game itself, in a 540 x 864 window on a virtual display.
#   tools/screenshots.sh [play|screens|all|languages] [BUILD_DIR]
# play: levels 1, 40 and 59 played by the bot, the first tip, the pause message.
# screens: consent (German), the map fresh and after five levels, the play, won and options dialogs, an
# interstitial, the help page and the finale. languages: docs/languages.png, the first tip, the pause
# message and the won dialog in English and every catalogue's language at the smallest window, 360 x 640,
# two languages a row, each shot shrunk to 240 pixels wide to keep the sheet light (not in all). The
# window runs in real time, so a moment differs a little from run to run: look at each.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
which="${1:-all}"
build="${2:-$root/build}"
game="$build/astrobrick"
docs="$root/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
case "$which" in play|screens|all|languages) ;; *) echo "usage: tools/screenshots.sh [play|screens|all|languages] [BUILD_DIR]" >&2; exit 2 ;; esac

shot() {  # shot NAME DATA_DIR SECONDS [options...]
  local name="$1" data="$2" at="$3"
  shift 3
  bash "$root/tools/xvfb_run.sh" -s '-screen 0 1280x1024x24' "$game" --mute --width 540 --height 864 \
    --data-dir "$data" --screenshot "$docs/$name.png" --screenshot-at "$at" \
    --window-seconds "$(awk "BEGIN { print $at + 0.5 }")" "$@" > /dev/null
  "$build/astro-recompress-png" "$docs/$name.png" > /dev/null
  echo "docs/$name.png"
}

if [ "$which" = languages ]; then
  # A returning player's data (the consent answered), then the three moments in each language.
  small() {  # small CODE NAME DATA SECONDS [options...]
    local code="$1" name="$2" data="$3" at="$4"
    shift 4
    bash "$root/tools/xvfb_run.sh" -s '-screen 0 1280x1024x24' "$game" --mute --width 360 --height 640 --lang "$code" \
      --data-dir "$data" --screenshot "$work/$code-$name.png" --screenshot-at "$at" \
      --window-seconds "$(awk "BEGIN { print $at + 0.5 }")" "$@" > /dev/null
  }
  cat > "$work/launch.txt" <<'SCRIPT'
4.0 down 0.6 0.8
4.1 up 0.6 0.8
SCRIPT
  sheet=()
  for code in en $(cd "$root/po" && ls *.po | sed 's/\.po$//'); do
    for moment in tip paused won; do
      "$game" --headless --lang "$code" --data-dir "$work/$code-$moment" --press ButtonNo --seconds 2 > /dev/null || true
    done
    small "$code" tip "$work/$code-tip" 2.5 --level 1
    small "$code" paused "$work/$code-paused" 6.5 --level 1 --press ButtonClose,ButtonClose,wait:1.5,ButtonPause \
      --script "$work/launch.txt"
    small "$code" won "$work/$code-won" 26 --ads none --level 1 --autoplay
    sheet+=("$work/$code-tip.png" "$work/$code-paused.png" "$work/$code-won.png")
  done
  "$build/astro-png-sheet" "$docs/languages.png" 6 --tile-width 240 "${sheet[@]}"
  "$build/astro-recompress-png" "$docs/languages.png" > /dev/null
  echo "docs/languages.png"
  exit 0
fi
if [ "$which" != screens ]; then
  shot level01 "$work/level01" 5.0 --level 1 --autoplay
  shot level40 "$work/level40" 8.6 --level 40 --autoplay
  shot level59 "$work/level59" 12 --level 59 --autoplay
  shot tip "$work/tip" 2.5 --level 1
  # Closes the tip and the introduction, launches the ball, then presses the pause control.
  cat > "$work/launch.txt" <<'SCRIPT'
4.0 down 0.6 0.8
4.1 up 0.6 0.8
SCRIPT
  shot paused "$work/paused" 6.5 --level 1 --press ButtonClose,ButtonClose,wait:1.5,ButtonPause \
    --script "$work/launch.txt"
fi
if [ "$which" != play ]; then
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
  # The house network shows no card in a new player's first levels nor after a lost one: a player past them
  # wins level 1 again.
  cp -r "$work/played" "$work/ad"
  shot interstitial "$work/ad" 24 --level 1 --autoplay
  shot help "$work/played" 2.5 --press IconHelp
  # The finale after the last level: a table whose level 60 is one brick, so the bot gets there in seconds.
  sed 's/\("Level060", \)"[^"]*"/\1",-,-,-,R,0,0.0,4.8"/' "$root/game/levels/Levels.json" > "$work/levels60.json"
  cp -r "$work/played" "$work/finale"
  shot finale "$work/finale" 15 --ads none --level 60 --autoplay --levels "$work/levels60.json" --press ButtonNext
fi
