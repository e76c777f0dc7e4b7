#!/usr/bin/env bash
# The game killed with SIGKILL at random moments while it plays (--autoplay, each win saved):
# after every kill the save file still parses and no progress went back. Each run goes on from
# the progress the killed one left.
set -u
bin="${TESSEL_BUILD_DIR:?}/tessel"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$bin" ] || fail "tessel is not built at $bin"
command -v jq >/dev/null || { echo "SKIP: jq is not installed"; exit 77; }

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
data="$work/data"
kills=${TESSEL_KILLS:-30}
RANDOM=${TESSEL_KILL_SEED:-$$}

# "name stars" per level, and the furthest index, of a save file that must parse.
read_save() {
  jq -e 'type == "object" and (.currentLevelIndex | type == "number") and (.levelStarsData | type == "array")' \
    "$data/saves.json" >/dev/null || fail "after kill $1 saves.json does not parse as a save: $(head -c 400 "$data/saves.json")"
  jq -r '.currentLevelIndex' "$data/saves.json" >"$work/index.now"
  jq -r '.levelStarsData[] | "\(.levelName) \(.stars)"' "$data/saves.json" | sort >"$work/stars.now"
}

: >"$work/stars.before"
echo -1 >"$work/index.before"
for ((k = 1; k <= kills; k++)); do
  "$bin" --headless --autoplay 1000 --data "$data" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  # Killed after a random number of wins (none: during start-up or the first level), then a
  # random moment later: in the middle of a level or of a save.
  wins=$((RANDOM % 3))
  while kill -0 "$pid" 2>/dev/null && [ "$(grep -c '^won level=' "$work/out.txt")" -lt "$wins" ]; do sleep 0.01; done
  sleep "0.$(printf '%03d' $((RANDOM % 150)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  pid=
  [ "$status" -eq 137 ] || fail "run $k ended by itself with $status before the kill: $(tail -5 "$work/err.txt")"
  [ -e "$data/saves.json" ] || continue
  read_save "$k"
  [ "$(cat "$work/index.now")" -ge "$(cat "$work/index.before")" ] ||
    fail "after kill $k currentLevelIndex went back from $(cat "$work/index.before") to $(cat "$work/index.now")"
  while read -r name stars; do
    now=$(awk -v n="$name" '$1 == n { print $2 }' "$work/stars.now")
    [ -n "$now" ] || fail "after kill $k the stars of $name are gone"
    [ "$now" -ge "$stars" ] || fail "after kill $k the stars of $name went down from $stars to $now"
  done <"$work/stars.before"
  if [ -e "$data/settings.json" ]; then
    jq -e . "$data/settings.json" >/dev/null || fail "after kill $k settings.json does not parse"
  fi
  cp "$work/stars.now" "$work/stars.before"
  cp "$work/index.now" "$work/index.before"
done
[ "$(cat "$work/index.before")" -ge 1 ] || fail "$kills runs kept no more than one win: index $(cat "$work/index.before")"
echo "ok: $kills kills, furthest level index $(cat "$work/index.before")"
