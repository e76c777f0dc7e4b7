#!/usr/bin/env bash
# A short soak: the clumsy bot plays a few levels, every frame checked, and says so in one line.
# Without --data it plays in a folder of its own, never in the player's.
. "$(dirname "$0")/../../support/driver_test_start.sh"

XDG_DATA_HOME="$work/home" HOME="$work/home" "$bin" --headless --soak 4 --seed 5 >"$work/out.txt" 2>"$work/err.txt"
code=$?
[ "$code" -eq 0 ] || fail "soak exited $code: $(cat "$work/out.txt" "$work/err.txt")"
grep -Eq '^soak levels=4 frames=[0-9]+ violations=0$' "$work/out.txt" || fail "unexpected summary: $(cat "$work/out.txt")"
frames=$(sed -E 's/.*frames=([0-9]+).*/\1/' "$work/out.txt")
# Each win alone runs its sequence for over three seconds of frames.
[ "$frames" -gt $((4 * 190)) ] || fail "only $frames frames for four levels"
[ ! -e "$work/home/tessel" ] || fail "the soak wrote into the player's data folder: $(ls -R "$work/home")"

# Given a folder, it plays there: the progress is saved in it.
"$bin" --headless --soak 2 --seed 9 --data "$work/data" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "soak with --data failed: $(cat "$work/out.txt" "$work/err.txt")"
grep -Eq '^soak levels=2 frames=[0-9]+ violations=0$' "$work/out.txt" || fail "unexpected summary: $(cat "$work/out.txt")"
jq -e '.currentLevelIndex >= 0' "$work/data/saves.json" >/dev/null || fail "no progress saved: $(cat "$work/data/saves.json")"

"$bin" --headless --soak 0 >"$work/out.txt" 2>"$work/err.txt"
[ $? -eq 2 ] || fail "--soak 0 was accepted"
grep -q -- '--soak needs a whole number from 1' "$work/err.txt" || fail "no message for --soak 0: $(cat "$work/err.txt")"
echo "ok"
