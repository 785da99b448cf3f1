#!/bin/sh
# The projectiles file, read by a fresh projectile manager.
#   fuzz/projectiles/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" projectiles projectiles "${1:-120}" "$game/data/projectiles.orv"
