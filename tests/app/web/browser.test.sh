#!/usr/bin/env bash
# The web build played in Debian's Chromium with a phone's screen and touch (web/tests/), and
# the page with a damaged download.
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
# The download stays within its budget: four times that of a small web puzzle of the same
# toolchain (64,676 B gzipped), so the page comes quickly on a phone's network.
sizes=$(node web/tools/download_size.mjs build/web/site 258700) || { echo "$sizes"; exit 1; }
echo "${sizes##*$'\n'}"

# The next build: this one with one English text changed, its data packed again as the build
# packs it and the site stamped again.
next=$(mktemp -d)
trap 'rm -rf "$next"' EXIT
cp -r build/web/site "$next/site"
mkdir -p "$next/assets"
cp -r assets/shapes.json "assets/Localization Data" "$next/assets/"
sed -i 's/"Value": "Levels"/"Value": "Levels, new"/' "$next/assets/Localization Data/english.json"
grep -q '"Levels, new"' "$next/assets/Localization Data/english.json" || { echo "no English \"Levels\" text to change"; exit 1; }
. build/web/web_tools.env  # FONT, NODE and CLOSURE as the build used them
cmake -DASSETS="$next/assets" -DPACK=build/web/web_assets/Levels.json.pack \
  -DSUMMARY=build/web/web_summary/Levels.json.summary \
  -DFONT="$FONT" -DOUT="$next/site" -DNODE="$NODE" -DCLOSURE="$CLOSURE" -P web/tools/package_data.cmake > /dev/null
cmake -DSITE="$next/site" -DSOURCE=web -DNODE="$NODE" -DCLOSURE="$CLOSURE" -P web/tools/stamp_site.cmake > /dev/null

cd web
node tests/browser_test.mjs ../build/web/site "$next/site" 2>&1 | grep -v "GL Driver Message\|AudioContext was not allowed"
# The daily puzzle's button, the progress file and the vibration switch, in their own test file.
node tests/extras_test.mjs ../build/web/site 2>&1 | grep -v "GL Driver Message\|AudioContext was not allowed"
# A damaged or missing download is named on the page and the game does not start.
node tests/damaged_test.mjs ../build/web/site 2>&1 | grep -v "GL Driver Message"
