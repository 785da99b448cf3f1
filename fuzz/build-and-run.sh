#!/bin/sh
# Builds one reader harness with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs it for a bounded time. Called by each reader's run.sh:
#   build-and-run.sh NAME SECONDS MAX_LEN "SOURCES" "LIBS"
# Work files go to build-fuzz-NAME/ at the top of the tree; crashes land in its crashes/ folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
name=$1 seconds=$2 max_len=$3 sources=$4 libs=$5
out="$root/build-fuzz-$name"
mkdir -p "$out/corpus" "$out/crashes"

# shellcheck disable=SC2086 # the source and library lists are word lists
(cd "$root" && clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" -I"$here" "$here/$name/fuzz_$name.cpp" $sources $libs -o "$out/fuzz_$name")

dict=""
[ -f "$here/$name/$name.dict" ] && dict="-dict=$here/$name/$name.dict"
# shellcheck disable=SC2086 # an empty dictionary option must vanish
"$out/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    $dict -artifact_prefix="$out/crashes/" "$out/corpus" "$here/$name/seeds"
