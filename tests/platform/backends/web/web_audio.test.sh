#!/usr/bin/env bash
# The browser's half of the web sound (web_audio.js) over a stand-in AudioContext in Node.
set -euo pipefail
src=${TESSEL_SOURCE_DIR:?}
command -v node > /dev/null || { echo "SKIPPED: no node (scripts/deps.sh installs it)"; exit 77; }
node "$src/tests/platform/backends/web/web_audio_test.mjs" "$src/src/platform/backends/web/web_audio.js"
