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
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 77; }
if DISPLAY= "$game" --data "$work/probe" --frames 1 2>&1 | grep -q "has no window"; then
  echo "skipped: this build has no window (GLFW or OpenGL ES missing)"; exit 77
fi
export DISPLAY=":$(head -1 "$work/display")"
export ASAN_OPTIONS=detect_leaks=0  # the GL driver keeps a few allocations to the end
export ALSOFT_DRIVERS=null

# Waits until the game has printed a line starting with $1 at least $2 times (default once).
# It waits on the game, not on a clock: the bound only ends a test whose game hangs or died.
wait_for() {
  local text=$1 count=${2:-1} _
  for _ in $(seq 3000); do
    [ "$(grep -cF -- "$text" "$work/out.txt")" -ge "$count" ] && return 0
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.1
  done
  echo "the game did not print '$text' (${count} times):"; tail -20 "$work/out.txt" "$work/err.txt"
  exit 1
}

# Starts the game in the game scene (extra arguments go to it) and waits for its moves.
start_game() {
  "$game" --data "$work/data" --scene Game --print-moves --dump "$@" > "$work/out.txt" 2> "$work/err.txt" &
  game_pid=$!
  wait_for 'move '
  window=$(xdotool search --sync --onlyvisible --name '^Tessel$' | head -1)
  [ -n "$window" ] || { echo "no window named Tessel"; exit 1; }
  # Input sent during the first, slow frames would all land in one frame and never move a piece.
  wait_for ready
}

# Drags as a finger would for the n-th printed move: press, travel in small steps (a drag
# begins after a few pixels), let the held piece catch up with the pointer, release, and wait
# until the piece has come to rest. Sets `piece` to the moved piece's name.
drag_move() {
  local move fx fy tx ty i held still dropped
  move=$(grep '^move ' "$work/out.txt" | sed -n "${1}p")
  piece=$(sed -E 's/^move piece="([^"]*)".*/\1/' <<< "$move")
  read -r fx fy tx ty < <(sed -E 's/.* from=([0-9-]+),([0-9-]+) to=([0-9-]+),([0-9-]+).*/\1 \2 \3 \4/' <<< "$move")
  held=$(grep -cF "held piece=\"$piece\"" "$work/out.txt")
  still=$(grep -cF "still piece=\"$piece\" at=$tx,$ty" "$work/out.txt")
  dropped=$(grep -cF "dropped piece=\"$piece\"" "$work/out.txt")
  xdotool mousemove --window "$window" "$fx" "$fy" mousedown 1
  wait_for "held piece=\"$piece\"" $((held + 1))
  for i in $(seq 1 20); do
    xdotool mousemove --window "$window" $((fx + (tx - fx) * i / 20)) $((fy + (ty - fy) * i / 20))
  done
  # The drop lands where the piece is drawn, which trails the pointer on a slow frame rate.
  wait_for "still piece=\"$piece\" at=$tx,$ty" $((still + 1))
  xdotool mouseup 1
  wait_for "dropped piece=\"$piece\"" $((dropped + 1))
}

# Ends the game as the system would (a terminate signal: the loop ends as on a closed window).
stop_game() {
  kill -TERM "$game_pid"
  wait "$game_pid"
  local code=$?
  game_pid=
  [ "$code" -eq 0 ] || { echo "the game ended with $code:"; tail -20 "$work/err.txt"; exit 1; }
}
