#!/usr/bin/env bash
# The page's LZMA decoder (web/unpack.js) and the build's compression tool, against xz's output.
set -euo pipefail
src=${TESSEL_SOURCE_DIR:?}
command -v node > /dev/null || { echo "SKIPPED: no node (scripts/deps.sh installs it)"; exit 77; }
command -v xz > /dev/null || { echo "SKIPPED: no xz (Debian package xz-utils; scripts/deps.sh installs it)"; exit 77; }
# The decoder's core is C built for wasm32 (web/tools/decoder_wasm.mjs).
command -v clang > /dev/null || { echo "SKIPPED: no clang (scripts/deps.sh installs it)"; exit 77; }
command -v wasm-ld > /dev/null || { echo "SKIPPED: no wasm-ld (Debian package lld; scripts/deps.sh installs it)"; exit 77; }
node "$src/tests/app/web/unpack_test.mjs" "$src"
