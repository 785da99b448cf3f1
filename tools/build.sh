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
# A compiler cache, where the machine has one, lets several checkouts share their objects.
if command -v ccache >/dev/null; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
