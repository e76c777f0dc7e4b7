#!/usr/bin/env bash
# The build holds the rooms: in a scratch copy of the tree, a probe file in one room includes
# another room's header; only the includes the room's links allow compile. Each case builds the
# probe's object alone, so the test stays quick.
set -u
src="${TESSEL_SOURCE_DIR:?}"
fail() { echo "FAIL: $*"; exit 1; }
command -v ninja >/dev/null || { echo "SKIPPED: no ninja"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
cp -r "$src/CMakeLists.txt" "$src/cmake" "$src/src" "$src/tools" "$work/tree/"
configure() {
  cmake -S "$work/tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=OFF >"$work/configure.txt" 2>&1 ||
    fail "the scratch copy does not configure: $(tail -20 "$work/configure.txt")"
}

# room target | folder under src/ | the include line | expected: "builds", "missing" (the compiler
# finds no such header) or a text of the include check's refusal
cases=(
  'tessel_records|gameplay/data|#include "platform/log.h"|builds'
  'tessel_hints|hints|#include "gameplay/level_map.h"|builds'
  'tessel_records|gameplay/data|#include "progress/save_data.h"|missing'
  'tessel_gameplay|gameplay|#include "ui/ingame/reset_button.h"|missing'
  'tessel_gameplay|gameplay|#include "hints/hint_manager.h"|missing'
  'tessel_progress|progress|#include "audio/audio_manager.h"|missing'
  'tessel_audio|audio|#include "gameplay/data/level.h"|missing'
  'tessel_platform|platform|#include "platform/backends/headless/headless_runner.h"|missing'
  'tessel_records|gameplay/data|#include "../../progress/save_data.h"|climbs out of its folder'
  'tessel_platform|platform|#include "backends/headless/headless_runner.h"|is found beside the file'
  'tessel_gameplay|gameplay|#include <GLFW/glfw3.h>|only the backends and the app'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r target folder line expected <<<"$entry"
  probe="$work/tree/src/$folder/zz_room_probe.cpp"
  printf '%s\nint RoomProbe() { return 0; }\n' "$line" >"$probe"
  configure
  cmake --build "$work/build" --target "CMakeFiles/$target.dir/src/$folder/zz_room_probe.cpp.o" \
    >"$work/build.txt" 2>&1
  status=$?
  rm -f "$probe"
  if [ "$expected" = builds ]; then
    [ $status -eq 0 ] || fail "$target refused an allowed include ($line): $(grep -m5 -E 'error|Error' "$work/build.txt")"
  elif [ "$expected" = missing ]; then
    [ $status -ne 0 ] || fail "$target built with a forbidden include: $line"
    grep -qE 'No such file|file not found' "$work/build.txt" ||
      fail "$target refused '$line' for another reason: $(grep -m5 -E 'error|Error' "$work/build.txt")"
  else
    [ $status -ne 0 ] || fail "$target built with a forbidden include: $line"
    grep -qF -- "$expected" "$work/build.txt" ||
      fail "$target refused '$line' for another reason: $(grep -m5 -E 'error|Error' "$work/build.txt")"
  fi
done
echo "ok"
