#!/usr/bin/env bash
# Installs, builds and runs every test: once in the plain build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
bash tools/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash tools/build.sh --sanitize
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
