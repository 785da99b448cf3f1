#!/bin/sh
# The wave reader and its decoders under libFuzzer:  fuzz/wave/run.sh [SECONDS]   (default 120)
exec "$(dirname "$0")/../build-and-run.sh" wave "${1:-120}" 65536 \
    "audio/WaveFile.cpp audio/MusicDecoder.cpp audio/MediaStream.cpp" \
    "$(pkg-config --libs libavformat libavcodec libavutil libswresample)"
