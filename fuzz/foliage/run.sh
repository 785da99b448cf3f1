#!/bin/sh
# Foliage files.
#   fuzz/foliage/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" foliage foliage "${1:-120}" "$game/data/foliage1.orv"
