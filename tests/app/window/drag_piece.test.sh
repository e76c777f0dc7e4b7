#!/usr/bin/env bash
# The real game in a window under Xvfb: a mouse drag made with xdotool moves a tray piece onto
# its place, and the scene dump taken when the game is closed shows it lying on the board.
source "$(dirname "$0")/window_lib.sh"

start_game
drag_move 1
stop_game
line=$(grep -E "^ *$piece \[" "$work/out.txt" | head -1)
echo "dragged $piece: $line"
grep -q 'PentominoShape(on-board' <<< "$line" || { echo "the piece is not on the board"; exit 1; }
