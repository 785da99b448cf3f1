#!/usr/bin/env bash
# Builds the tree-node reader fuzzer against the simscript sources and runs it
# for a bounded time. Usage: fuzz/treenode/run.sh [SECONDS] (default 60).
# Findings are written to build-fuzz/treenode/ as crash-*, leak-* or timeout-* files.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz/treenode"
seconds="${1:-60}"
mkdir -p "$out/corpus"

sources=()
for name in skText skTextIntern skException skParseError skNode skNodeReader skNodeWriter; do
    sources+=("$root/simscript/$name.cpp")
done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" "$root/fuzz/treenode/fuzz_treenode.cpp" "${sources[@]}" -o "$out/fuzz_treenode"

# A few well-formed files to start from.
printf 'Game {\n\tcounter [0]\n\tINIT [() {\n\tcounter = 0;\n}]\n}\n' >"$out/corpus/script"
printf 'a.b:c [x [y] \\] "q]" z] { { [t] } d }' >"$out/corpus/escapes"

cd "$out"
./fuzz_treenode -max_total_time="$seconds" -max_len=4096 -dict="$root/fuzz/treenode/treenode.dict" corpus
