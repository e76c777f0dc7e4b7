#!/usr/bin/env bash
# Every piece of the first level dragged home with the mouse wins it; the game is then closed
# while the next level runs, and the save file holds the win.
source "$(dirname "$0")/window_lib.sh"

start_game
moves=$(grep -c '^move ' "$work/out.txt")
for n in $(seq 1 "$moves"); do drag_move "$n"; done
for _ in $(seq 600); do [ -s "$work/data/saves.json" ] && break; sleep 0.1; done
stop_game
saves="$work/data/saves.json"
[ -s "$saves" ] || { echo "no save file after the win"; cat "$work/err.txt"; exit 1; }
command -v python3 > /dev/null && ! python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$saves" && { echo "the save file is no JSON:"; cat "$saves"; exit 1; }
grep -q '"level_001"' "$saves" || { echo "the save file does not record the first level:"; cat "$saves"; exit 1; }
echo "won by $moves drags; saved: $(tr -d '\n ' < "$saves" | head -c 200)"
