#!/bin/sh
# The DDS reader.
#   fuzz/dds/run.sh [SECONDS]   (default 120)
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../../game"
exec "$here/../run-harness.sh" dds dds "${1:-120}" "$here"/seeds/*.dds
