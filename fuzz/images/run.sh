#!/bin/sh
# The image decoders, once per documented format for SECONDS each, each from seeds of that format:
# the demo's smaller PNG and BMP textures, and the JPEG and TGA files beside this script.
#   fuzz/images/run.sh [SECONDS]   (default 120)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
textures="$here/../../game/textures"
seconds=${1:-120}
status=0
"$here/../run-harness.sh" images images-png "$seconds" $(find "$textures" -name '*.png' -size -12k) || status=1
"$here/../run-harness.sh" images images-bmp "$seconds" "$textures"/*.bmp || status=1
"$here/../run-harness.sh" images images-jpeg "$seconds" "$here"/seeds/*.jpg || status=1
"$here/../run-harness.sh" images images-tga "$seconds" "$here"/seeds/*.tga || status=1
exit $status
