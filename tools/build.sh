#!/usr/bin/env bash
# Configures and builds one tree: build/ (default) or build-sanitize/ (--sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DORVAL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DORVAL_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
