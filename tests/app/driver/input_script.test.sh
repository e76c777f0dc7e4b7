#!/usr/bin/env bash
# The headless driver plays a script of pointer events in canvas pixels: a flick written within
# one frame places a piece where --print-moves says it goes, a tap on a button's dumped rect
# presses it, and a bad line is an error naming the line.
. "$(dirname "$0")/../../support/driver_test_start.sh"
run() { "$bin" --headless --scene Game --seed 7 --data "$work/data" "$@"; }

run --print-moves >"$work/moves.txt" 2>"$work/err.txt" || fail "--print-moves failed: $(cat "$work/err.txt")"
first=$(grep -m1 '^move piece="' "$work/moves.txt") || fail "no moves printed: $(cat "$work/moves.txt")"
piece=$(sed -E 's/^move piece="([^"]+)".*/\1/' <<<"$first")
read -r fx fy tx ty < <(sed -E 's/.* from=([0-9-]+),([0-9-]+) to=([0-9-]+),([0-9-]+)$/\1 \2 \3 \4/' <<<"$first")
for v in "$fx" "$fy" "$tx" "$ty"; do
  [ "$v" -ge 0 ] 2>/dev/null || fail "a move off the canvas: $first"
done
[ "$fx" -le 1080 ] && [ "$tx" -le 1080 ] && [ "$fy" -le 1920 ] && [ "$ty" -le 1920 ] || fail "a move off the canvas: $first"

# The whole flick arrives within one frame; the piece is on the board after it settles.
cat >"$work/flick.txt" <<SCRIPT
# press, drag and release before a single frame
down $fx $fy
move $(((fx + tx) / 2)) $(((fy + ty) / 2))
move $tx $ty
up
frames 30
dump
SCRIPT
run --print-moves --input "$work/flick.txt" >"$work/out.txt" 2>"$work/err.txt" || fail "the flick failed: $(cat "$work/err.txt")"
line=$(grep -F "$piece [active]" "$work/out.txt" | head -1)
grep -Eq 'PentominoShape\(on-board cells=-?[0-9]+,-?[0-9]+' <<<"$line" || fail "the flicked piece is not on the board: $line"

# A tap on the settings button's dumped rect opens the settings panel.
run --frames 30 --dump >"$work/dump.txt" 2>"$work/err.txt" || fail "the dump failed: $(cat "$work/err.txt")"
rect=$(grep -F 'Settings Button [active]' "$work/dump.txt" | grep -Eo 'rect=[0-9]+,[0-9]+,[0-9]+,[0-9]+') ||
  fail "no rect for the settings button: $(grep -F 'Settings Button' "$work/dump.txt")"
IFS=, read -r x y w h <<<"${rect#rect=}"
grep -q 'SettingsMenu(closed)' "$work/dump.txt" || fail "the settings panel is not said to be closed"
printf 'frames 30\ntap %d %d\nframes 5\n' $((x + w / 2)) $((y + h / 2)) >"$work/tap.txt"
run --input "$work/tap.txt" --dump >"$work/out.txt" 2>"$work/err.txt" || fail "the tap failed: $(cat "$work/err.txt")"
grep -q 'SettingsMenu(open)' "$work/out.txt" || fail "the tap on $rect did not open the settings panel"

# A bad line stops the run before it starts, naming the file and the line.
printf 'frames 2\nmove 10\n' >"$work/bad.txt"
run --input "$work/bad.txt" >"$work/out.txt" 2>"$work/err.txt"
code=$?
[ "$code" -eq 2 ] || fail "a bad line gave exit $code, not 2"
grep -q "bad.txt:2:" "$work/err.txt" || fail "the error does not name line 2: $(cat "$work/err.txt")"
echo "ok"
