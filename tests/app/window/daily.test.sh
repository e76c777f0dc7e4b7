#!/usr/bin/env bash
# The window opens the day's puzzle asked for on the command line, its date under a caption
# that says it is the daily puzzle; a date that is no day is refused before any window opens.
source "$(dirname "$0")/window_lib.sh"

"$game" --data "$work/data" --daily 2026-12-24 --frames 5 --dump > "$work/out.txt" 2> "$work/err.txt" ||
  { echo "the window did not run the daily puzzle:"; cat "$work/err.txt"; exit 1; }
grep -q 'LevelMap(level=daily-2026-12-24 ' "$work/out.txt" ||
  { echo "the board is not the puzzle of 2026-12-24:"; grep 'LevelMap' "$work/out.txt"; exit 1; }
grep -q 'Level Number \[active\] : .*Text(text="2026-12-24")' "$work/out.txt" ||
  { echo "the top bar does not show the date:"; grep 'Level Number' "$work/out.txt"; exit 1; }
grep -q 'Level Caption \[active\] : .*Text(text="Daily puzzle")' "$work/out.txt" ||
  { echo "the caption does not say daily puzzle:"; grep 'Level Caption' "$work/out.txt"; exit 1; }

"$game" --data "$work/bad" --daily 2026-02-30 --frames 5 > "$work/out.txt" 2> "$work/err.txt"
code=$?
[ "$code" -eq 2 ] || { echo "--daily 2026-02-30 exited $code, not 2"; exit 1; }
grep -q -- '--daily' "$work/err.txt" || { echo "the refusal does not name --daily: $(cat "$work/err.txt")"; exit 1; }
[ ! -e "$work/bad/saves.json" ] || { echo "a refused date wrote a save file"; exit 1; }
echo "the window opened the puzzle of 2026-12-24"
