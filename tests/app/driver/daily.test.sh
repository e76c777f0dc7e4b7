#!/usr/bin/env bash
# The day's puzzle from the command line: won by real drags, the same board on every run, saved
# under its own key without moving the furthest level; a date that is no day is refused.
. "$(dirname "$0")/../../support/driver_test_start.sh"

for run in 1 2; do
  "$bin" --headless --daily 2026-12-24 --autoplay 1 --data "$work/data$run" >"$work/out$run.txt" 2>"$work/err.txt" ||
    fail "daily run $run failed: $(cat "$work/err.txt")"
done
grep -q '^won level=daily-2026-12-24 name=daily-2026-12-24 pieces=[0-9]* hints=0 stars=3$' "$work/out1.txt" ||
  fail "no daily win line: $(cat "$work/out1.txt")"
grep -q '^board=[0-9a-f]\{16\}$' "$work/out1.txt" || fail "no board hash line: $(cat "$work/out1.txt")"
cmp -s "$work/out1.txt" "$work/out2.txt" || fail "two runs differ: $(cat "$work/out1.txt") / $(cat "$work/out2.txt")"
# Recorded once on this machine: any other machine or standard library must make the same board.
grep -q '^board=a256e0a5e5836262$' "$work/out1.txt" || fail "the board of 2026-12-24 changed: $(grep board= "$work/out1.txt")"

tr -d ' \n' <"$work/data1/saves.json" >"$work/flat.txt"
grep -q '"currentLevelIndex":-1' "$work/flat.txt" || fail "the daily win moved the furthest level: $(cat "$work/flat.txt")"
grep -q '"dailyWins":\[{"date":"2026-12-24","stars":3}\]' "$work/flat.txt" || fail "daily win not saved: $(cat "$work/flat.txt")"

for bad in 2026-02-30 2026-13-01 26-12-24 tomorrow; do
  "$bin" --headless --daily "$bad" --autoplay 1 --data "$work/bad" >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  [ "$code" -eq 2 ] || fail "--daily $bad exited $code, not 2"
  grep -q -- "--daily" "$work/err.txt" || fail "--daily $bad: the error does not name the option: $(cat "$work/err.txt")"
done
[ ! -e "$work/bad/saves.json" ] || fail "a refused date wrote a save file"
echo "ok"
