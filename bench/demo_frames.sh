#!/usr/bin/env bash
# Frame rate of the demo level on the headless device at 640 x 480 and 1024 x 768. Each size runs
# the demo twice, for a short and a long number of frames: the menu, start-up and shutdown are the
# same in both runs, so the difference in wall time over the difference in frames is the cost of one
# game frame. The menu's clock is fixed at 50 ms per frame so it starts the level at the same frame
# in every run; the frames themselves run as fast as the device allows.
# Usage: bench/demo_frames.sh [build dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp -r game/. "$game"

seconds_for() {  # mode frames
  local start end
  start=$(date +%s.%N)
  "$build/engine/orval" "$1" --root "$game" --headless --fixed-step 50 --frames "$2" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

short=120
long=420
printf '%-12s %12s %8s\n' size "ms/frame" fps
for mode in W4 W2; do
  a=$(seconds_for "$mode" "$short")
  b=$(seconds_for "$mode" "$long")
  size=$([ "$mode" = W4 ] && echo 640x480 || echo 1024x768)
  awk -v a="$a" -v b="$b" -v n=$((long - short)) -v size="$size" \
    'BEGIN { ms = (b - a) * 1000 / n; printf "%-12s %12.2f %8.1f\n", size, ms, 1000 / ms }'
done
