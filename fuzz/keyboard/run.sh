#!/bin/sh
# The key-bindings reader under libFuzzer:  fuzz/keyboard/run.sh [SECONDS]   (default 120)
exec "$(dirname "$0")/../build-and-run.sh" keyboard "${1:-120}" 1024 "input/KeyBindings.cpp" ""
