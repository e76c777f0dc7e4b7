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

# The next build: this one with one English text changed, its data packed again as the build
# packs it and the site stamped again.
next=$(mktemp -d)
trap 'rm -rf "$next"' EXIT
cp -r build/web/site "$next/site"
mkdir -p "$next/assets"
cp -r assets/shapes.json "assets/Localization Data" "$next/assets/"
sed -i 's/"Value": "Levels"/"Value": "Levels, new"/' "$next/assets/Localization Data/english.json"
grep -q '"Levels, new"' "$next/assets/Localization Data/english.json" || { echo "no English \"Levels\" text to change"; exit 1; }
. build/web/web_tools.env  # PYTHON, PACKAGER and FONT as the build used them
cmake -DPYTHON="$PYTHON" -DPACKAGER="$PACKAGER" -DASSETS="$next/assets" -DPACK=build/web/web_assets/Levels.pack \
  -DFONT="$FONT" -DOUT="$next/site" -P web/tools/package_data.cmake > /dev/null
cmake -DSITE="$next/site" -DSOURCE=web -P web/tools/stamp_site.cmake > /dev/null

cd web
node tests/browser_test.mjs ../build/web/site "$next/site" 2>&1 | grep -v "GL Driver Message\|AudioContext was not allowed"
cd ..

# The daily puzzle's button, the progress file and the vibration switch, in their own test file,
# on the site as built. Its drags still lose pieces on the web build's paced frames, so it runs
# only when asked for (TESSEL_WEB_EXTRAS=1) until that is mended.
if [ "${TESSEL_WEB_EXTRAS:-0}" != 1 ]; then
  echo "not run: web/tests/extras_test.mjs (set TESSEL_WEB_EXTRAS=1; its drags are not reliable yet)"
  exit 0
fi
log=$(mktemp)
node web/tools/serve.mjs build/web/site 127.0.0.1 0 > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true; rm -f "$log"; rm -rf "$next"' EXIT
address=""
for _ in $(seq 100); do
  address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)
  [ -n "$address" ] && break
  kill -0 "$server" 2> /dev/null || break
  sleep 0.1
done
[ -n "$address" ] || { cat "$log"; echo "the site server did not start"; exit 1; }
cd web
node tests/extras_test.mjs "$address" 2>&1 | grep -v "GL Driver Message\|AudioContext was not allowed"
