#!/usr/bin/env bash
# The driver renders what a level's play sounds like, and the player's mute switches silence it.
. "$(dirname "$0")/../../support/driver_test_start.sh"

# Prints the peak of the render from the driver's report line, or fails the test.
peak_of() {
  local report
  report=$(grep '^audio-out ' "$1") || fail "no audio-out report in: $(cat "$1")"
  echo "$report" | sed -n 's/.*peak_dbfs=\(-\{0,1\}[0-9.]*\).*/\1/p'
}

if ! "$bin" --headless --autoplay 1 --data "$work/loud" --audio-out "$work/loud.wav" >"$work/loud.txt" 2>"$work/err.txt"; then
  if grep -q "no OpenAL" "$work/err.txt"; then echo "SKIP: $(cat "$work/err.txt")"; exit 77; fi
  fail "the run failed: $(cat "$work/err.txt")"
fi
[ -s "$work/loud.wav" ] || fail "no WAV written"
seconds=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' "$work/loud.txt")
# The appearance, the drops and the win sequence up to the next level's load: over 3 s of game time.
awk -v s="$seconds" 'BEGIN { exit !(s > 3) }' || fail "render only $seconds s long"
loud=$(peak_of "$work/loud.txt")
awk -v p="$loud" 'BEGIN { exit !(p > -30) }' || fail "the render is too quiet: peak $loud dBFS"
awk -v p="$loud" 'BEGIN { exit !(p <= -1) }' || fail "the mix peaks at $loud dBFS, above -1 dBFS"

"$bin" --headless --autoplay 1 --data "$work/muted" --audio-out "$work/muted.wav" \
  --set-int "Mute Sound=1" --set-int "Mute Music=1" >"$work/muted.txt" 2>"$work/err.txt" ||
  fail "the muted run failed: $(cat "$work/err.txt")"
muted=$(peak_of "$work/muted.txt")
awk -v p="$muted" 'BEGIN { exit !(p < -60) }' || fail "muted render still sounds: peak $muted dBFS"

# Only the music muted: the effects are still heard.
"$bin" --headless --autoplay 1 --data "$work/sfx" --audio-out "$work/sfx.wav" \
  --set-int "Mute Music=1" >"$work/sfx.txt" 2>"$work/err.txt" || fail "the music-muted run failed"
sfx=$(peak_of "$work/sfx.txt")
awk -v p="$sfx" 'BEGIN { exit !(p > -40) }' || fail "with only the music muted the effects are gone: peak $sfx dBFS"

# A WAV that cannot be written is an error, not a success.
mkdir "$work/dir.wav"
if "$bin" --headless --frames 10 --data "$work/bad" --audio-out "$work/dir.wav" >/dev/null 2>"$work/err.txt"; then
  fail "writing over a folder was reported as success"
fi
grep -q "dir.wav" "$work/err.txt" || fail "the error does not name the file: $(cat "$work/err.txt")"
echo "ok: loud $loud dBFS, muted $muted dBFS, music muted $sfx dBFS, $seconds s"
