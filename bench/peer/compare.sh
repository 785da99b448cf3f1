#!/usr/bin/env bash
# Frame time of orval against the peer scene on the same data, at 640 x 480 and 1024 x 768, for the full
# demo level and for a level of terrain and sky only. Each run of either engine is timed twice, for a short
# and a long number of frames; start-up, menu and shutdown are the same in both, so the difference over
# the difference in frames is the cost of one level frame. Two costs are taken: wall time, and CPU time
# (user + system, all threads), which other load on a shared machine disturbs far less. The runs of the
# two engines are interleaved so that such load falls on both alike; each pair is repeated RUNS times and
# the median and spread (lowest-highest) are printed with the load average before and after.
# The peer needs an X display: the script starts its own virtual one.
# Usage: bench/peer/compare.sh [build dir]   (default: build); RUNS, SHORT and LONG override the counts,
# SCENES ("full terrain") and SIZES ("640x480 1024x768") what is timed.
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

costs_for() {  # engine root size frames -> "wall cpu" in seconds
  local mode=W4 TIMEFORMAT='%R %U %S'
  [ "$3" = 1024x768 ] && mode=W2
  if [ "$1" = orval ]; then
    { time SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
        "$orval" "$mode" --root "$2" --headless --fixed-step 50 --frames "$4" >/dev/null 2>&1; } 2>&1 |
      awk '{ print $1, $2 + $3 }'
  else
    { time DISPLAY=$display "$peer" --root "$2" --size "$3" --frames "$4" >/dev/null 2>&1; } 2>&1 |
      awk '{ print $1, $2 + $3 }'
  fi
}

per_frame() {  # engine root size -> "wall cpu" in ms per level frame
  local a b
  a=$(costs_for "$1" "$2" "$3" "$short")
  b=$(costs_for "$1" "$2" "$3" "$long")
  awk -v a="$a" -v b="$b" -v n=$((long - short)) \
    'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.2f %.2f\n", (y[1] - x[1]) * 1000 / n, (y[2] - x[2]) * 1000 / n }'
}

summary() {  # values... -> "median lowest-highest"
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f-%.1f\n", m, v[1], v[NR] }'
}

row() {  # scene size kind orval-values... -- peer-values...
  local scene=$1 size=$2 kind=$3 om os pm ps
  shift 3
  local -a o=() p=()
  while [ "$1" != -- ]; do o+=("$1"); shift; done
  shift
  p=("$@")
  read -r om os <<<"$(summary "${o[@]}")"
  read -r pm ps <<<"$(summary "${p[@]}")"
  awk -v s="$scene" -v z="$size" -v k="$kind" -v om="$om" -v os="$os" -v pm="$pm" -v ps="$ps" \
    'BEGIN { printf "%-8s %-9s %-4s %8.1f (%13s) %8.1f (%13s) %6.1fx\n", s, z, k, om, os, pm, ps, (pm > 0 ? om / pm : 0) }'
}

sleep 1
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs of $short and $long frames each"
printf '%-8s %-9s %-4s %24s %24s %7s\n' scene size cost "orval ms (spread)" "peer ms (spread)" ratio
for scene in ${SCENES:-full terrain}; do
  for size in ${SIZES:-640x480 1024x768}; do
    orval_wall=() orval_cpu=() peer_wall=() peer_cpu=()
    for _ in $(seq "$runs"); do
      read -r w c <<<"$(per_frame orval "$work/$scene" "$size")"
      orval_wall+=("$w") orval_cpu+=("$c")
      read -r w c <<<"$(per_frame peer "$work/$scene" "$size")"
      peer_wall+=("$w") peer_cpu+=("$c")
    done
    row "$scene" "$size" wall "${orval_wall[@]}" -- "${peer_wall[@]}"
    row "$scene" "$size" cpu "${orval_cpu[@]}" -- "${peer_cpu[@]}"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
