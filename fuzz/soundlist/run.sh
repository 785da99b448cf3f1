#!/bin/sh
# The sound-list reader under libFuzzer:  fuzz/soundlist/run.sh [SECONDS]   (default 120)
exec "$(dirname "$0")/../build-and-run.sh" soundlist "${1:-120}" 4096 \
    "audio/SoundListFile.cpp engine/TokenReader.cpp engine/NameTable.cpp" ""
