#!/usr/bin/env bash
# Frame time of orval against the peer scene on the same data, at 640 x 480 and 1024 x 768, for the full
# demo level and for a level of terrain and sky only. Each run of either engine is timed twice, for a short
# and a long number of frames; start-up, menu and shutdown are the same in both, so the difference in wall
# time over the difference in frames is the cost of one level frame. The runs of the two engines are
# interleaved so that other load on the machine falls on both alike; each pair is repeated RUNS times and
# the median and spread (lowest-highest) are printed with the load average before and after.
# The peer needs an X display: the script starts its own virtual one.
# Usage: bench/peer/compare.sh [build dir]   (default: build); RUNS, SHORT and LONG override the counts.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${RUNS:-3}
short=${SHORT:-120}
long=${LONG:-320}
orval=${ORVAL:-$build/engine/orval}  # ORVAL names another build of the engine to compare
peer="$build/bench/peer/peer_scene"
for exe in "$orval" "$peer"; do
  [ -x "$exe" ] || { echo "missing $exe: build with benchmarks on" >&2; exit 1; }
done

work=$(mktemp -d)
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

# The terrain-and-sky level keeps the demo level's fog, sun, sky, terrain and player; the pawns and world
# files a level cannot do without are empty.
cp -r game "$work/full"
cp -r game "$work/terrain"
{
  grep -E '^(FOG|SUN|GRAVITY|SKYBOX|TERRAIN|PLAYER)#' game/data/level1.orv
  echo "PAWNS# nopawns.orv"
  echo "WORLD# noworld.orv"
} >"$work/terrain/data/level1.orv"
echo "0 0 0" >"$work/terrain/data/nopawns.orv"
echo "detail.png 0" >"$work/terrain/data/noworld.orv"

seconds_for() {  # engine root size frames
  local start end
  start=$(date +%s.%N)
  if [ "$1" = orval ]; then
    local mode=W4
    [ "$3" = 1024x768 ] && mode=W2
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
      "$orval" "$mode" --root "$2" --headless --fixed-step 50 --frames "$4" >/dev/null 2>&1
  else
    DISPLAY=$display "$peer" --root "$2" --size "$3" --frames "$4" >/dev/null 2>&1
  fi
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

ms_per_frame() {  # engine root size
  local a b
  a=$(seconds_for "$1" "$2" "$3" "$short")
  b=$(seconds_for "$1" "$2" "$3" "$long")
  awk -v a="$a" -v b="$b" -v n=$((long - short)) 'BEGIN { printf "%.2f\n", (b - a) * 1000 / n }'
}

summary() {  # values... -> "median lowest-highest"
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f-%.1f\n", m, v[1], v[NR] }'
}

sleep 1
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs of $short and $long frames each"
printf '%-8s %-10s %22s %22s %7s\n' scene size "orval ms (spread)" "peer ms (spread)" ratio
for scene in full terrain; do
  for size in 640x480 1024x768; do
    orval_ms=() peer_ms=()
    for _ in $(seq "$runs"); do
      orval_ms+=("$(ms_per_frame orval "$work/$scene" "$size")")
      peer_ms+=("$(ms_per_frame peer "$work/$scene" "$size")")
    done
    read -r om os <<<"$(summary "${orval_ms[@]}")"
    read -r pm ps <<<"$(summary "${peer_ms[@]}")"
    awk -v s="$scene" -v z="$size" -v om="$om" -v os="$os" -v pm="$pm" -v ps="$ps" \
      'BEGIN { printf "%-8s %-10s %8.1f (%11s) %8.1f (%11s) %6.1fx\n", s, z, om, os, pm, ps, (pm > 0 ? om / pm : 0) }'
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
