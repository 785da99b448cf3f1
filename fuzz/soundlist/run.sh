#!/bin/sh
# The sound-list reader under libFuzzer:  fuzz/soundlist/run.sh [SECONDS]   (default 120)
exec "$(dirname "$0")/../build-and-run.sh" soundlist "${1:-120}" 4096 \
    "audio/SoundListFile.cpp core/TokenReader.cpp core/NameTable.cpp" ""
