#!/bin/sh
# Terrain lists.
#   fuzz/terrain/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" terrain terrain "${1:-120}" "$game/data/terrain1.orv"
