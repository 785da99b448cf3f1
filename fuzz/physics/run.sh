#!/bin/sh
# Physics-object files.
#   fuzz/physics/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" physics physics "${1:-120}" "$game/data/physics1.orv"
