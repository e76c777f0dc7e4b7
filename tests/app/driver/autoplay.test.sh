#!/usr/bin/env bash
# Headless play from a fresh data folder: each level won by real drags, saved, and the next one
# loaded; hints pressed through the hint button cost a star each.
. "$(dirname "$0")/../../support/driver_test_start.sh"

"$bin" --headless --autoplay 3 --data "$work/plain" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "autoplay failed: $(cat "$work/err.txt")"
[ "$(grep -c '^won level=' "$work/out.txt")" -eq 3 ] || fail "expected three wins: $(cat "$work/out.txt")"
for n in 1 2 3; do
  grep -q "^won level=$n .* hints=0 stars=3$" "$work/out.txt" || fail "level $n not won with 3 stars: $(cat "$work/out.txt")"
done
save="$work/plain/saves.json"
[ -s "$save" ] || fail "no saves.json"
tr -d ' \n' <"$save" >"$work/flat.txt"
grep -q '^{"hints":10,"currentLevelIndex":2,"levelStarsData":\[' "$work/flat.txt" || fail "unexpected save: $(cat "$save")"
[ "$(grep -o '"stars":3' "$work/flat.txt" | wc -l)" -eq 3 ] || fail "expected three 3-star entries: $(cat "$save")"

# A hint pressed through the hint button costs a star.
"$bin" --headless --autoplay 1 --hints 1 --data "$work/hinted" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "the hinted run failed: $(cat "$work/err.txt")"
grep -q "^won level=1 .* hints=1 stars=2$" "$work/out.txt" || fail "level 1 not won with 2 stars: $(cat "$work/out.txt")"
tr -d ' \n' <"$work/hinted/saves.json" | grep -q '"stars":2' || fail "2 stars not saved: $(cat "$work/hinted/saves.json")"
echo "ok"
