#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer for a while:  scripts/fuzz.sh TARGET SECONDS
# Targets: save_file settings level language shapes (tests/fuzz/<target>_fuzz.cpp).
# Builds the target with clang and ASan + UBSan in build/fuzz, starts from its seed corpus
# (tests/fuzz/corpus/<target>), keeps what it finds new in build/fuzz/corpus/<target>, and copies
# an input that breaks the target into the seed corpus, so ./test replays it from then on.
# Prints "fuzz <target>: executions=N crashes=C seconds=S"; exits 1 after a crash, 77 without clang.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="save_file settings level language shapes"
if [ $# -ne 2 ] || ! [[ " $targets " == *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: ${targets// /, })" >&2
  exit 2
fi
target=$1
seconds=$2
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: clang or its libFuzzer runtime is missing (scripts/deps.sh installs clang and libclang-rt-14-dev)" >&2
  exit 77
fi

build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
mkdir -p "$build"
# Several targets may be fuzzed at once: one of them builds at a time.
exec 9>"$build/.build-lock"
flock 9
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DTESSEL_FUZZ=ON -DTESSEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "tessel_fuzz_$target" >/dev/null
flock -u 9

seeds="tests/fuzz/corpus/$target"
learned="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$learned" "$crashes"
log="$build/fuzz-$target.log"
start=$(date +%s)
set +e
"$build/tests/fuzz/tessel_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -dict=tests/fuzz/json.dict -artifact_prefix="$crashes/" -rss_limit_mb=4096 "$learned" "$seeds" 2>"$log"
code=$?
set -e
elapsed=$(($(date +%s) - start))
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [ -z "$executions" ]; then
  # A crash ends the run before the final statistics: the last progress line has the count.
  executions=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
fi
found=0
for crash in "$crashes"/crash-* "$crashes"/leak-* "$crashes"/timeout-* "$crashes"/oom-*; do
  [ -e "$crash" ] || continue
  name=$(basename "$crash")
  if [ ! -e "$seeds/$name" ]; then
    cp "$crash" "$seeds/$name"
    echo "fuzz $target: kept $seeds/$name" >&2
  fi
  rm "$crash"
  found=$((found + 1))
done
echo "fuzz $target: executions=${executions:-0} crashes=$found seconds=$elapsed"
if [ "$found" -gt 0 ] || [ "$code" -ne 0 ]; then
  grep -m1 -A12 -E '^fuzz: |ERROR: |runtime error' "$log" >&2 || tail -20 "$log" >&2
  exit 1
fi
