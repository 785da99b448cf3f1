#!/bin/sh
# The level file, loaded whole with the demo's sub-files beside it.
#   fuzz/level/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" level level "${1:-120}" "$game/data/level1.orv"
