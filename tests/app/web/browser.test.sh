#!/usr/bin/env bash
# The web build played in Debian's Chromium with a phone's screen and touch (web/tests/).
# Builds the site incrementally in build/web, serves it on a free local port and runs the test.
# Skipped (77), with the reason, where Emscripten, Node, Chromium or playwright-core is missing.
set -euo pipefail
src=${TESSEL_SOURCE_DIR:?}
cd "$src"

skip() {
  echo "SKIPPED: $1"
  exit 77
}
command -v emcc > /dev/null || skip "no emcc (Debian package emscripten; scripts/deps.sh installs it)"
command -v node > /dev/null || skip "no node (scripts/deps.sh installs it)"
[ -x /usr/bin/chromium ] || skip "no /usr/bin/chromium (Debian package chromium; scripts/deps.sh installs it)"
[ -d web/node_modules/playwright-core ] || skip "no playwright-core in web/node_modules (scripts/deps.sh runs npm ci there)"

export NODE_PATH=/usr/share/nodejs
cmake --preset web > /dev/null
cmake --build --preset web --target tessel_web_site -j "$(nproc)" > build/web/last_build.log 2>&1 || {
  tail -n 40 build/web/last_build.log
  echo "the web build failed (log: build/web/last_build.log)"
  exit 1
}

log=$(mktemp)
node web/tools/serve.mjs build/web/site 127.0.0.1 0 > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true; rm -f "$log"' EXIT
address=""
for _ in $(seq 100); do
  address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)
  [ -n "$address" ] && break
  kill -0 "$server" 2> /dev/null || break
  sleep 0.1
done
[ -n "$address" ] || { cat "$log"; echo "the site server did not start"; exit 1; }

cd web
node tests/browser_test.mjs "$address" 2>&1 | grep -v "GL Driver Message\|AudioContext was not allowed"

# The daily puzzle's button, the progress file and the vibration switch, in their own test file.
node tests/extras_test.mjs "$address" 2>&1 | grep -v "GL Driver Message\|AudioContext was not allowed"
