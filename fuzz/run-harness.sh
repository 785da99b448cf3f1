#!/bin/sh
# Builds one harness of fuzz/ in build-fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole engine) and runs it for a bounded time.
#   fuzz/run-harness.sh HARNESS LABEL SECONDS SEED_FILE...
# LABEL names the run's corpus (build-fuzz/corpus/LABEL) and findings (build-fuzz/crashes/LABEL/);
# the seeds are copied afresh for every run, so they follow the demo game.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out="$root/build-fuzz"
harness=$1 label=$2 seconds=$3
shift 3

if [ ! -f "$out/build.ninja" ]; then
    launcher=""
    if command -v ccache >/dev/null; then
        launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    fi
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DORVAL_FUZZ=ON -DORVAL_TESTS=OFF -DORVAL_BENCH=OFF $launcher >/dev/null
fi
cmake --build "$out" --target "fuzz_$harness"

seeds="$out/seeds/$label"
rm -rf "$seeds"
mkdir -p "$seeds" "$out/corpus/$label" "$out/crashes/$label"
cp "$@" "$seeds/"

# Graphics drivers keep allocations for the life of the process: leaks are not what these look for.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
    "$out/fuzz/fuzz_$harness" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$out/crashes/$label/" "$out/corpus/$label" "$seeds"
