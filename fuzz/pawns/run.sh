#!/bin/sh
# Pawns files, read as a level load reads them.
#   fuzz/pawns/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" pawns pawns "${1:-120}" "$game/data/pawns1.orv"
