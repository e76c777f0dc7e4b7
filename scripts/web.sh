#!/usr/bin/env bash
# Builds the web version with Emscripten into build/web/site and serves it on
# http://127.0.0.1:8080 (open it in a browser, or on a phone through a tunnel to this port).
#   --build-only   build and stop
#   --port N       serve on another port
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown argument $1 (known: --build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done

for tool in emcc node; do
  if ! command -v "$tool" > /dev/null; then
    echo "web.sh: $tool is missing; scripts/deps.sh installs it" >&2
    exit 1
  fi
done

# Emscripten's optimiser needs Debian's acorn, which lives outside node's own module path.
export NODE_PATH=/usr/share/nodejs
cmake --preset web > /dev/null
cmake --build --preset web --target tessel_web_site -j "$(nproc)"
echo "The web build is in build/web/site"
[ "$build_only" = 1 ] && exit 0
exec node web/tools/serve.mjs build/web/site 127.0.0.1 "$port"
