#!/usr/bin/env bash
# The level tool: the shipped pack passes its check; the same seed builds the same pack, which
# passes too; broken level files are named with the rule they break; bad input is refused.
set -u
tool="${TESSEL_BUILD_DIR:?}/tools/levels/tessel-levels"
source_dir="${TESSEL_SOURCE_DIR:?}"
fixtures="$source_dir/tests/generator/fixtures"
if [ ! -x "$tool" ]; then
  echo "skipped: $tool is not built"
  exit 77
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

out=$("$tool" check "$source_dir/assets/Levels" 2>/dev/null) || fail "check of the shipped pack exited $?: $out"
echo "$out"
shipped=$(ls "$source_dir/assets/Levels"/*.json | wc -l)
[ "$shipped" -ge 200 ] || fail "the shipped pack has only $shipped levels"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" generate --count 30 --seed 7 --out "$work/a" >/dev/null 2>&1 || fail "generate exited $?"
"$tool" generate --count 30 --seed 7 --out "$work/b" >/dev/null 2>&1 || fail "second generate exited $?"
[ "$(ls "$work/a" | wc -l)" -eq 30 ] || fail "generate --count 30 wrote $(ls "$work/a" | wc -l) files"
diff -r -q "$work/a" "$work/b" >/dev/null || fail "the same seed gave different packs"
"$tool" check "$work/a" >/dev/null 2>&1 || fail "check of a generated pack exited $?"
"$tool" render "$work/a/level_030.json" "$work/level.png" >/dev/null || fail "render exited $?"
[ "$(head -c 8 "$work/level.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "render wrote no PNG"

out=$("$tool" grade "$work/a") || fail "grade exited $?"
[ "$(grep -c '^level_0[0-9][0-9]  pieces ' <<<"$out")" -eq 30 ] || fail "grade did not list the 30 levels: $out"
[ "$(grep -c '^0[0-9][0-9]-0[0-9][0-9]  ' <<<"$out")" -eq 3 ] || fail "grade did not print a row per ten levels: $out"

# Appending keeps the first levels byte for byte and names the new ones after them.
cp -r "$work/a" "$work/kept"
"$tool" generate --count 31 --keep 30 --seed 3 --out "$work/kept" >/dev/null 2>&1 || fail "generate --keep exited $?"
diff -q <(cd "$work/a" && cat level_0*.json) <(cd "$work/kept" && cat $(ls "$work/a")) >/dev/null ||
  fail "generate --keep changed a kept level"
[ -f "$work/kept/level_031.json" ] && [ "$(ls "$work/kept" | wc -l)" -eq 31 ] || fail "generate --keep wrote $(ls "$work/kept")"
"$tool" check "$work/kept" >/dev/null 2>&1 || fail "check of the appended pack exited $?"

# Each fixture breaks one rule: its file name is the rule it breaks.
out=$("$tool" check "$fixtures/bad_levels" 2>/dev/null); status=$?
[ "$status" -eq 1 ] || fail "check of the bad levels exited $status"
for file in "$fixtures"/bad_levels/*.json; do
  name=$(basename "$file" .json)
  [ "$name" = good ] && continue
  rule=${name#*-}
  grep -q "^$name: $rule: " <<<"$out" || fail "check did not name $name with rule $rule"
done
grep -q "^good: " <<<"$out" && fail "check blamed the good level: $(grep '^good: ' <<<"$out")"
echo "$out"

out=$("$tool" outline --seed 3 --target 40 --poke 100) || fail "outline exited $?"
cells=$(grep -o '#' <<<"$out" | wc -l)
grep -q "^$cells cells, box " <<<"$out" || fail "outline drew $cells cells but said: $(tail -1 <<<"$out")"
[ "$("$tool" outline --seed 3 --target 40 --poke 100)" = "$out" ] || fail "the same outline seed drew another outline"
out=$("$tool" outline --fill 0); status=$?
[ "$status" -eq 1 ] && grep -q '^no outline' <<<"$out" || fail "an outline that cannot grow: status $status, said: $out"

expect_error() {
  local expected="$1"; shift
  local err status
  err=$("$tool" "$@" 2>&1 >/dev/null); status=$?
  [ "$status" -ne 0 ] || fail "'$*' exited 0"
  grep -q -- "$expected" <<<"$err" || fail "'$*' said: $err"
}
expect_error 'not a folder' check "$work/none"
mkdir "$work/empty"
expect_error 'no level files' check "$work/empty"
expect_error '--count must be a whole number' generate --count 0 --seed 1 --out "$work/c"
expect_error '--seed must be a whole number' generate --count 5 --seed x --out "$work/c"
expect_error '--out is required' generate --count 5 --seed 1
expect_error 'only 30 level files' generate --count 50 --keep 40 --seed 1 --out "$work/a"
expect_error '--size must be a whole number from 1 to 10' outline --size 11
expect_error 'cannot read' render "$work/none.json" "$work/x.png"
expect_error 'not valid JSON' render "$fixtures/bad_levels/b-format.json" "$work/x.png"
expect_error 'cannot write' render "$work/a/level_001.json" "$work/none/x.png"

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "level_tool: all checks passed"
