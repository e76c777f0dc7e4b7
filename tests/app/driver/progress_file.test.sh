#!/usr/bin/env bash
# Progress you can carry: one device's progress exported, merged into another's without lowering
# anything; a file that is not an export is refused with its name and nothing changes.
. "$(dirname "$0")/../../support/driver_test_start.sh"

"$bin" --headless --autoplay 3 --data "$work/a" >/dev/null 2>"$work/err.txt" || fail "autoplay failed: $(cat "$work/err.txt")"
"$bin" --data "$work/a" --export-progress "$work/carried.json" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "export failed: $(cat "$work/err.txt")"
grep -q "^exported progress to $work/carried.json: 3 levels with stars, furthest level won 3" "$work/out.txt" ||
  fail "unexpected export report: $(cat "$work/out.txt")"

# The other device: level 1 won with one star, level 5's three stars from elsewhere.
mkdir -p "$work/b"
cat >"$work/b/saves.json" <<'JSON'
{"hints": 10, "currentLevelIndex": 0, "levelStarsData": [{"levelName": "level_001", "stars": 1}, {"levelName": "level_005", "stars": 3}]}
JSON
"$bin" --data "$work/b" --import-progress "$work/carried.json" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "import failed: $(cat "$work/err.txt")"
for line in "changed level level_001: 1 -> 3 stars" "changed level level_002: no -> 3 stars" \
  "changed level level_003: no -> 3 stars" "changed furthest level won: 1 -> 3"; do
  grep -qxF "$line" "$work/out.txt" || fail "missing \"$line\" in: $(cat "$work/out.txt")"
done
tr -d ' \n' <"$work/b/saves.json" >"$work/flat.txt"
grep -q '"currentLevelIndex":2' "$work/flat.txt" || fail "furthest level not merged: $(cat "$work/flat.txt")"
grep -q '{"levelName":"level_005","stars":3}' "$work/flat.txt" || fail "level 5 lost: $(cat "$work/flat.txt")"

"$bin" --data "$work/b" --import-progress "$work/carried.json" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "second import failed: $(cat "$work/err.txt")"
grep -q "nothing changed" "$work/out.txt" || fail "a second import changed something: $(cat "$work/out.txt")"

cp "$work/b/saves.json" "$work/before.json"
for bad in "$work/b/saves.json" "$work/missing.json" "$work/garbage.json"; do
  printf 'not json at all' >"$work/garbage.json"
  "$bin" --data "$work/b" --import-progress "$bad" >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  [ "$code" -eq 2 ] || fail "importing $bad exited $code, not 2"
  grep -qF "$bad" "$work/err.txt" || fail "the error does not name $bad: $(cat "$work/err.txt")"
  grep -q "nothing changed" "$work/err.txt" || fail "the error does not say nothing changed: $(cat "$work/err.txt")"
  cmp -s "$work/b/saves.json" "$work/before.json" || fail "importing $bad changed the save file"
done
echo "ok"
