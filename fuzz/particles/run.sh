#!/bin/sh
# The particle file, read and initialised by a fresh particle manager.
#   fuzz/particles/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" particles particles "${1:-120}" "$game/data/particle.orv"
