#!/usr/bin/env bash
# Pictures of the extras from the window under Xvfb: the top bar with undo (today's puzzle after
# one piece is placed), the map with its Daily button (today's puzzle won: done, a streak of 1)
# and the settings panel. Every step is counted in frames of game time, so the pictures do not
# depend on the machine's speed.
# usage: scripts/screenshots.sh OUT_DIR [BUILD_DIR]   (BUILD_DIR defaults to build/release)
set -euo pipefail
out=${1:?usage: scripts/screenshots.sh OUT_DIR [BUILD_DIR]}
game=${2:-build/release}/tessel
[ -x "$game" ] || { echo "no $game: build it first (cmake --preset release && cmake --build --preset release)"; exit 2; }
command -v xvfb-run > /dev/null || { echo "no xvfb-run (Debian package xvfb; scripts/deps.sh installs it)"; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
today=$(date +%F)
window() { xvfb-run -a -s "-screen 0 720x1280x24" "$game" --size 540x960 "$@"; }

# One piece of today's puzzle dragged onto its place: undo has something to take back.
"$game" --headless --data "$work/top" --daily "$today" --print-moves > "$work/moves.txt"
read -r fx fy tx ty < <(sed -nE '1s/.* from=([0-9-]+),([0-9-]+) to=([0-9-]+),([0-9-]+).*/\1 \2 \3 \4/p' "$work/moves.txt")
{
  echo "frames 300"  # the blind lifts and every piece has popped in
  echo "down $fx $fy"
  echo "frames 2"
  for i in $(seq 1 10); do
    echo "move $((fx + (tx - fx) * i / 10)) $((fy + (ty - fy) * i / 10))"
    echo "frames 2"
  done
  echo "frames 40"
  echo "up"
  echo "frames 60"
} > "$work/one_move.txt"
window --data "$work/top" --daily "$today" --input "$work/one_move.txt" --screenshot "$out/top_bar_undo.png"

# Today's puzzle won first, then the map.
"$game" --headless --data "$work/map" --daily "$today" --autoplay 1 > /dev/null
window --data "$work/map" --scene Menu --frames 60 --screenshot "$out/map_daily.png"

# The settings button (canvas pixels 60,40 to 210,190) tapped once the blind has lifted.
printf 'frames 60\ntap 135 115\nframes 60\n' > "$work/settings.txt"
window --data "$work/settings" --scene Game --input "$work/settings.txt" --screenshot "$out/settings_panel.png"
ls "$out"/top_bar_undo.png "$out"/map_daily.png "$out"/settings_panel.png
