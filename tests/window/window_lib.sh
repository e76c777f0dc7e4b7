# Shared by the window tests (sourced): a private Xvfb, the game in it, mouse drags with xdotool.
# Exits 77 with the reason when a tool is missing.
set -uo pipefail
build=${TESSEL_BUILD_DIR:?}
game=$build/tessel
for tool in Xvfb xdotool; do
  command -v $tool > /dev/null || { echo "skipped: $tool is not installed (scripts/deps.sh installs it)"; exit 77; }
done
[ -x "$game" ] || { echo "skipped: no $game"; exit 77; }
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 77; }
if DISPLAY= "$game" --data "$work/probe" --frames 1 2>&1 | grep -q "has no window"; then
  echo "skipped: this build has no window (GLFW or OpenGL ES missing)"; exit 77
fi
export DISPLAY=":$(head -1 "$work/display")"
export ASAN_OPTIONS=detect_leaks=0  # the GL driver keeps a few allocations to the end
export ALSOFT_DRIVERS=null

# Starts the game in the game scene (extra arguments go to it) and waits for its moves.
start_game() {
  "$game" --data "$work/data" --scene Game --print-moves --dump "$@" > "$work/out.txt" 2> "$work/err.txt" &
  game_pid=$!
  for _ in $(seq 200); do grep -q '^move ' "$work/out.txt" && break; sleep 0.1; done
  grep -q '^move ' "$work/out.txt" || { echo "the game printed no move:"; cat "$work/out.txt" "$work/err.txt"; exit 1; }
  window=$(xdotool search --sync --onlyvisible --name '^Tessel$' | head -1)
  [ -n "$window" ] || { echo "no window named Tessel"; exit 1; }
  # Input sent during the first, slow frames would all land in one frame and never move a piece.
  for _ in $(seq 300); do grep -q '^ready$' "$work/out.txt" && break; sleep 0.1; done
  grep -q '^ready$' "$work/out.txt" || { echo "the window never drew its first frames"; cat "$work/err.txt"; exit 1; }
}

# Drags as a finger would for the n-th printed move: press, travel in small steps (a drag
# begins after a few pixels), hold still, release. Sets `piece` to the moved piece's name.
drag_move() {
  local move fx fy tx ty i
  move=$(grep '^move ' "$work/out.txt" | sed -n "${1}p")
  piece=$(sed -E 's/^move piece="([^"]*)".*/\1/' <<< "$move")
  read -r fx fy tx ty < <(sed -E 's/.* from=([0-9-]+),([0-9-]+) to=([0-9-]+),([0-9-]+).*/\1 \2 \3 \4/' <<< "$move")
  xdotool mousemove --window "$window" "$fx" "$fy" mousedown 1
  sleep 0.2
  for i in $(seq 1 20); do
    xdotool mousemove --window "$window" $((fx + (tx - fx) * i / 20)) $((fy + (ty - fy) * i / 20))
    sleep 0.03
  done
  # A sanitizer build on a busy machine may draw only a few frames a second: give the held piece
  # time to catch up with the pointer before letting go, and the drop time to settle.
  sleep 2
  xdotool mouseup 1
  sleep 1.5
}

# Ends the game as the system would (a terminate signal: the loop ends as on a closed window).
stop_game() {
  kill -TERM "$game_pid"
  wait "$game_pid"
  local code=$?
  game_pid=
  [ "$code" -eq 0 ] || { echo "the game ended with $code:"; tail -20 "$work/err.txt"; exit 1; }
}
