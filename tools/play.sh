#!/usr/bin/env bash
# Installs, builds and runs the demo game: in a window when there is a display, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
args=(--root "$PWD/game")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  args+=(--headless --fixed-step 20 --frames 400 --screenshot "$PWD/build/demo.png")
  echo "No display: running headless; the last frame goes to build/demo.png"
fi
exec build/engine/orval "$@" "${args[@]}"
