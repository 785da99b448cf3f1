#!/bin/sh
# Builds the evaluator fuzzer with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs it for a bounded time.
#   fuzz/evaluator/run.sh [SECONDS]   (default 120)
# Work files go to build-fuzz-evaluator/ at the top of the tree; crashes land
# in its crashes/ folder. Each crash becomes a regression case in the
# evaluator tests.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build-fuzz-evaluator"
seconds=${1:-120}
mkdir -p "$out/corpus" "$out/crashes"

bison -Wall -o "$out/skGrammar.cpp" --header="$out/skGrammar.hpp" "$root/simscript/skGrammar.y"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" -I"$out" \
    "$here/fuzz_evaluator.cpp" "$out/skGrammar.cpp" "$root"/simscript/*.cpp \
    -o "$out/fuzz_evaluator"

"$out/fuzz_evaluator" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -dict="$here/evaluator.dict" -artifact_prefix="$out/crashes/" \
    "$out/corpus" "$here/seeds"
