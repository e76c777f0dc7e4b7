#!/usr/bin/env bash
# Two levels won from a fresh start leave exactly two achieved-level events, for levels 2 and 3,
# and one app activation in the data folder's analytics.jsonl, every line of it a JSON record.
set -u
game="${TESSEL_BUILD_DIR:?}/tessel"
if [ ! -x "$game" ]; then
  echo "skipped: $game is not built"
  exit 77
fi
if ! command -v jq >/dev/null; then
  echo "skipped: jq is not installed"
  exit 77
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --autoplay 2 --data "$data" >/dev/null 2>"$data/stderr" || fail "tessel exited $?: $(tail -3 "$data/stderr")"

events="$data/analytics.jsonl"
if [ ! -f "$events" ]; then
  fail "no $events"
else
  cat "$events"
  jq -e -c . "$events" >/dev/null || fail "analytics.jsonl has a line that is not JSON"
  jq -e -s 'all(.[]; has("event") and (.parameters | type) == "object")' "$events" >/dev/null ||
    fail "a record without \"event\" and \"parameters\""
  levels=$(jq -r -s '[.[] | select(.event == "fb_mobile_level_achieved") | .parameters.fb_level | tojson] | join(" ")' "$events")
  [ "$levels" = '"2" "3"' ] || fail "achieved levels were [$levels], wanted [\"2\" \"3\"]"
  # The menu and three game scenes were loaded: still one start, one activation.
  activations=$(jq -s '[.[] | select(.event == "fb_mobile_activate_app")] | length' "$events")
  [ "$activations" = 1 ] || fail "$activations app activations in one session, wanted 1"
fi

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "analytics: all checks passed"
