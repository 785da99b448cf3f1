#!/bin/sh
# X models through the importing library and our checks.
#   fuzz/xmodel/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" xmodel xmodel "${1:-120}" "$game"/models/*.x
