#!/usr/bin/env bash
# Builds the fuzz programs with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs one target for a number of seconds:
#
#   fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET is database_reader, page_extraction, settings_reader, rtf_to_html,
# mp3_reader or ogg_reader (the programs fuzz_* of fuzz/CMakeLists.txt). New
# inputs go to the working corpus build-fuzz/corpus/TARGET (the committed
# seeds in fuzz/corpus/TARGET are read, never changed). An input that crashes, leaks, hangs or runs out of
# memory is copied to fuzz/regressions/TARGET/, where the unit test
# FuzzInputs replays it in every build; commit it with the fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
build=${QUILLMARK_FUZZ_BUILD_DIR:-$root/build-fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILLMARK_FUZZ=ON -DQUILLMARK_SANITIZE=ON \
    -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "fuzz_$target"

corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
regressions=$root/fuzz/regressions/$target
mkdir -p "$corpus" "$artifacts"
seeds=()
[ -d "$root/fuzz/corpus/$target" ] && seeds=("$root/fuzz/corpus/$target")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" "${seeds[@]}" || status=$?

# Keep every failing input as a regression case.
for input in "$artifacts"/*; do
  [ -f "$input" ] || continue
  mkdir -p "$regressions"
  name=$(basename "$input")
  if [ ! -e "$regressions/$name" ]; then
    cp "$input" "$regressions/$name"
    echo "kept $regressions/$name"
  fi
done
exit $status
