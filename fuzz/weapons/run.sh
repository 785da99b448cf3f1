#!/bin/sh
# The weapons file, read by a fresh weapons manager.
#   fuzz/weapons/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" weapons weapons "${1:-120}" "$game/data/weapons.orv"
