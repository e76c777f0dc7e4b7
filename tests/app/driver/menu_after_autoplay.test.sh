#!/usr/bin/env bash
# Four levels won through the menu's play button: the menu's map then shows levels 1 to 4
# playable with their stars, 5 as the next level, the rest locked, and the play button names 5.
set -u
game="${TESSEL_BUILD_DIR:?}/tessel"
source_dir="${TESSEL_SOURCE_DIR:?}"
if [ ! -x "$game" ]; then
  echo "skipped: $game is not built"
  exit 77
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Eight levels made from the committed ones, so the map has locked levels after the next one.
mkdir -p "$work/assets/Levels" "$work/data"
cp "$source_dir/assets/shapes.json" "$work/assets/"
committed=("$source_dir"/assets/Levels/*.json)
[ "${#committed[@]}" -gt 0 ] || { echo "FAIL: no committed levels"; exit 1; }
for i in 1 2 3 4 5 6 7 8; do
  cp "${committed[$(( (i - 1) % ${#committed[@]} ))]}" "$(printf '%s/assets/Levels/level_%03d.json' "$work" "$i")"
done
run() { "$game" --headless --assets "$work/assets" --data "$work/data" "$@" 2>"$work/stderr"; }

played=$(run --autoplay 4) || fail "--autoplay 4 exited $? ($(cat "$work/stderr"))"
echo "$played"
for n in 1 2 3 4; do
  grep -q "^won level=$n name=level_00$n .* stars=3$" <<<"$played" || fail "no 'won level=$n' line with 3 stars"
done
grep -q '"currentLevelIndex": 3' "$work/data/saves.json" || fail "saves.json does not hold the fourth level as the furthest won"

dump=$(run --scene Menu --frames 120 --dump) || fail "--scene Menu --dump exited $?"
grep -q '^scene Menu$' <<<"$dump" || fail "the dump is not of the menu"
expect_button() {
  local level="$1" type="$2" stars="$3" clickable="$4"
  local line
  line=$(grep -E "^ +$level \[active\] :.*MapButton" <<<"$dump")
  [ -n "$line" ] || { fail "no map button for $level"; return; }
  grep -q "MapButton(type=$type stars=$stars)" <<<"$line" || fail "$level: expected type=$type stars=$stars in: $line"
  grep -q "Button($clickable)" <<<"$line" || fail "$level: expected $clickable in: $line"
}
for i in 1 2 3 4; do expect_button "level_00$i" Unlocked 3 interactable; done
expect_button level_005 Current 0 interactable
for i in 6 7 8; do expect_button "level_00$i" Locked 0 "not interactable"; done
[ "$(grep -c 'MapButton(' <<<"$dump")" -eq 8 ] || fail "the map does not hold one button per level"
grep -q 'PlayButton(shows="5")' <<<"$dump" || fail "the play button does not name level 5"
grep -A2 '^ *Play Button \[active\]' <<<"$dump" | grep -q 'Level Number \[active\] : RectTransform, Text(text="5")' ||
  fail "the play button's label does not read 5"

if [ "$failed" -ne 0 ]; then
  echo "$dump" | grep -E 'MapButton|Play Button|Level Number'
  exit 1
fi
echo "ok"
