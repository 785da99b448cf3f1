#!/usr/bin/env bash
# Installs every package the engine, its tests and its benchmarks need (Debian 12, as root). The peer
# engine of the frame benchmark (bench/peer) and the virtual X display it draws on are benchmark-only.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  libstb-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev bison
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libassimp-dev libmeshoptimizer-dev libbullet-dev libopenal-dev
  libavformat-dev libavcodec-dev libswresample-dev libswscale-dev
  libgtest-dev libgmock-dev libbenchmark-dev lua5.4 liblua5.4-dev
  clang libclang-rt-14-dev
  libirrlicht-dev libgl-dev xvfb
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
