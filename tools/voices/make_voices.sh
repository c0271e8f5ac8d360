#!/usr/bin/env bash
# Renders the ship computer's three voice lines into audio/voices/ with espeak-ng and sox.
# Run it again after changing a line; the WAVs are committed so the game needs neither program.
#   tools/voices/make_voices.sh            writes audio/voices/*.wav
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/audio/voices"
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make_voices: $tool is not installed (Debian package: $tool)" >&2; exit 1; }
done
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file name | text. The text is ours; keep it in step with audio/synth/voice_lines.cpp.
lines=(
  "alien_detected|Alien detected."
  "level_complete|Level complete."
  "malfunction|Malfunction."
)

for line in "${lines[@]}"; do
  name="${line%%|*}"
  text="${line#*|}"
  # A low, even, slightly slow voice reads as a ship computer; the robot variant flattens its melody.
  espeak-ng -v en-us+Robosoft3 -p 30 -s 140 -a 160 -g 2 -w "$work/$name.raw.wav" "$text"
  # -R: sox seeds its dither the same way every run, so unchanged lines give unchanged files.
  # Mono 22.05 kHz 16-bit: trim the silence, a short metallic flanger and a small echo, a little headroom.
  sox -R "$work/$name.raw.wav" -r 22050 -c 1 -b 16 "$work/$name.fx.wav" \
      silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
      gain -6 highpass 120 flanger 2 2 -40 60 1.2 sine 25 lin echo 0.8 0.7 45 0.25 pad 0.05 0.15
  # Now that the length is known: fade both ends so nothing clicks, and peak at -3 dBFS.
  sox -R "$work/$name.fx.wav" "$out/$name.wav" fade t 0.005 0 0.02 norm -3
  echo "wrote $out/$name.wav ($(sox --i -D "$out/$name.wav") s)"
done
