#!/usr/bin/env bash
# The level tool counts the 6 x 10 pentomino tilings (9356, or 2339 up to symmetry), writes the
# committed shapes.json, and turns bad arguments away with a message and a non-zero status.
set -u
tool="${TESSEL_BUILD_DIR:?}/tools/levels/tessel-levels"
source_dir="${TESSEL_SOURCE_DIR:?}"
if [ ! -x "$tool" ]; then
  echo "skipped: $tool is not built"
  exit 77
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for board in 6x10 10×6; do
  out=$("$tool" count --board "$board" --pieces pentominoes) || fail "count --board $board exited $?"
  echo "$out"
  grep -q '^tilings: 9356$' <<<"$out" || fail "$board: no 'tilings: 9356'"
  grep -q '^distinct: 2339 ' <<<"$out" || fail "$board: no 'distinct: 2339'"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" shapes --out "$work/shapes.json" >/dev/null || fail "shapes exited $?"
cmp -s "$work/shapes.json" "$source_dir/assets/shapes.json" || fail "assets/shapes.json differs from what 'shapes' writes"

expect_usage_error() {
  local expected="$1"; shift
  local err status
  err=$("$tool" "$@" 2>&1 >/dev/null); status=$?
  [ "$status" -ne 0 ] || fail "'$*' exited 0"
  grep -q -- "$expected" <<<"$err" || fail "'$*' said: $err"
}
expect_usage_error 'must look like 6x10' count --board 6y10 --pieces pentominoes
expect_usage_error 'needs 1 to 128 cells' count --board 20x20 --pieces pentominoes
expect_usage_error '--pieces is required' count --board 6x10
expect_usage_error 'unknown piece "Q5"' count --board 6x10 --pieces Q5
expect_usage_error 'unknown option "--size"' count --size 6x10
expect_usage_error 'cannot open' count --board 6x10 --pieces pentominoes --shapes "$work/none.json"
expect_usage_error 'unknown command "frob"' frob
expect_usage_error '--out is required' shapes

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "count_pentominoes: all checks passed"
