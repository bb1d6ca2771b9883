#!/bin/sh
# Builds the reader fuzz target with clang and runs it for N seconds (default 20):
#   fuzz/run.sh [N]
# New inputs the fuzzer finds go to build/fuzz/corpus; the seeds in fuzz/corpus stay as they are.
set -eu
seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"
mkdir -p "$build/corpus"
"$build/reader_fuzzer" -max_total_time="$seconds" "$build/corpus" "$root/fuzz/corpus"
