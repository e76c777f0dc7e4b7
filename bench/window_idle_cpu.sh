#!/bin/bash
# The window's CPU while it sits idle on the level map: CPU seconds per wall second, all threads
# (the software GL of Xvfb included), sampled after the opening fade has settled.
# usage: bench/window_idle_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
bin=$1/tessel
seconds=${2:-10}
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }
[ -x "$bin" ] || { echo "no game at $bin"; exit 1; }
data=$(mktemp -d)
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY=$display "$bin" --data "$data" --scene Menu >/dev/null 2>&1 &
game=$!
sleep 5
ticks() { awk '{print $14 + $15}' /proc/$game/stat; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" \
  'BEGIN { printf "idle CPU on the map: %.1f%% of one core (%.2f CPU s over %.1f s)\n", 100 * t / hz / (b - a), t / hz, b - a }'
