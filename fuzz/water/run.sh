#!/bin/sh
# The water section of a level file and the files it names, seeded from the demo level's section.
#   fuzz/water/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
seed="$here/../../build-fuzz/water-section.txt"
mkdir -p "$(dirname "$seed")"
sed -n 's/^WATER# *//p' "$here/../../game/data/level1.orv" >"$seed"
exec "$here/../run-harness.sh" water water "${1:-120}" "$seed"
