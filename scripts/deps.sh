#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and the npm packages of the web
# build and its browser test (web/package-lock.json). Safe to run again: it only calls apt-get or npm when
# something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libopenal-dev libopenal1
  fonts-dejavu-core fonttools
  xvfb xdotool imagemagick xauth
  jq python3 xz-utils
  clang libclang-rt-14-dev clang-format clang-tidy lld
  desktop-file-utils appstream dpkg-dev
  emscripten node-acorn nodejs chromium
)
# npm comes with some builds of nodejs; Debian's own package only where it does not.
command -v npm > /dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# playwright-core for the browser test and the Closure Compiler for the web build, exactly as locked; again only when the lock changed.
web="$(dirname "$0")/../web"
if [ ! -f "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  echo "deps: npm ci in web/"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error) ||
    echo "deps: npm ci failed in web/; the browser test will report itself skipped" >&2
fi
