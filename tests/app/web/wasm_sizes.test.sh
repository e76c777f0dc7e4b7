#!/usr/bin/env bash
# The wasm size tool (web/tools/wasm_sizes.mjs) on a module whose sizes are known.
set -euo pipefail
src=${TESSEL_SOURCE_DIR:?}
command -v node > /dev/null || { echo "SKIPPED: no node (scripts/deps.sh installs it)"; exit 77; }
node "$src/tests/app/web/wasm_sizes_test.mjs" "$src/web/tools/wasm_sizes.mjs"
