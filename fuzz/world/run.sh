#!/bin/sh
# World files: groups and segments of placed models.
#   fuzz/world/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" world world "${1:-120}" "$game/data/world1.orv"
