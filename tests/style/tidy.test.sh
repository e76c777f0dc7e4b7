#!/usr/bin/env bash
# clang-tidy (the repository's .clang-tidy, warnings as errors) is clean over src/ and tools/.
# Files unchanged since they last passed, headers included, are not read again.
set -u
command -v python3 > /dev/null || { echo "SKIPPED: no python3"; exit 77; }
exec python3 "${TESSEL_SOURCE_DIR:?}/scripts/tidy.py" "${TESSEL_BUILD_DIR:?}"
