#!/bin/sh
# Trigger files.
#   fuzz/triggers/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" triggers triggers "${1:-120}" "$game/data/triggers1.orv"
