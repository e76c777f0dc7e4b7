#!/usr/bin/env bash
# The sound generator as the build runs it: every sound written, the build's list checked, bad
# usage refused with a message.
set -u
bin="${TESSEL_BUILD_DIR:?}/tools/soundgen/tessel-soundgen"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$bin" ] || fail "tessel-soundgen is not built at $bin"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=$("$bin" --list) || fail "--list failed"
[ -n "$names" ] || fail "--list printed no names"

"$bin" --out "$work/sounds" --report >"$work/report.txt" 2>"$work/err.txt" || fail "render failed: $(cat "$work/err.txt")"
for name in $names; do
  [ -s "$work/sounds/$name.wav" ] || fail "$name.wav was not written"
  grep -q "^$name " "$work/report.txt" || fail "$name missing from the report"
  # The build's own copy exists too: tessel_sounds declares the same names.
  [ -s "$TESSEL_BUILD_DIR/assets/Sounds/$name.wav" ] || fail "the build did not make assets/Sounds/$name.wav"
done
[ "$(ls "$work/sounds" | wc -l)" -eq "$(echo "$names" | wc -w)" ] || fail "unexpected files in the output: $(ls "$work/sounds")"

# A build list that lacks a sound, or names one that does not exist, stops the build.
if "$bin" --out "$work/x" --expect piece_pop no_such_sound 2>"$work/err.txt"; then fail "--expect accepted a wrong list"; fi
grep -q "no_such_sound" "$work/err.txt" || fail "--expect did not name the unknown sound"
grep -q "music_loop" "$work/err.txt" || fail "--expect did not name the sound missing from the list"
[ ! -e "$work/x" ] || fail "--expect wrote files despite the mismatch"
"$bin" --out "$work/y" --expect $names >/dev/null || fail "--expect refused the right list"

"$bin" >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] || fail "no arguments should exit 2"
grep -q -- "--out DIR is required" "$work/err.txt" || fail "no usage message: $(cat "$work/err.txt")"
"$bin" --out "$work/z" --loud >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] || fail "an unknown option should exit 2"
grep -q -- "--loud" "$work/err.txt" || fail "the unknown option was not named"

touch "$work/file"
"$bin" --out "$work/file/sub" >/dev/null 2>"$work/err.txt" && fail "writing under a plain file succeeded"
grep -q "$work/file/sub" "$work/err.txt" || fail "the unwritable path was not named: $(cat "$work/err.txt")"
echo "soundgen: ok"
