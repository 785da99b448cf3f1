#!/bin/sh
# The configuration reader under libFuzzer:  fuzz/configuration/run.sh [SECONDS]   (default 120)
exec "$(dirname "$0")/../build-and-run.sh" configuration "${1:-120}" 4096 \
    "core/Configuration.cpp core/TokenReader.cpp" ""
