#!/usr/bin/env bash
# Every tracked C++ file follows the repository's .clang-format.
set -u
src="${TESSEL_SOURCE_DIR:?}"
command -v clang-format >/dev/null || { echo "SKIPPED: no clang-format (Debian package clang-format)"; exit 77; }
cd "$src" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc')
else
  files=$(find src tools tests bench -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc')
fi
[ -n "$files" ] || { echo "FAIL: no C++ files found in $src"; exit 1; }
out=$(printf '%s\n' "$files" | xargs -P "$(nproc)" -n 20 clang-format --dry-run --Werror 2>&1)
if [ -n "$out" ]; then
  echo "FAIL: these files do not follow .clang-format (run clang-format -i on them):"
  printf '%s\n' "$out" | grep -oE '^[^:]+\.(h|hpp|cpp|cc):' | sort -u | sed 's/:$//'
  exit 1
fi
echo "ok: $(printf '%s\n' "$files" | wc -l) files formatted"
