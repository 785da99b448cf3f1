#!/bin/sh
# Waypoint files and their companion lists.
#   fuzz/points/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" points points "${1:-120}" "$game/data/points1.orv"
