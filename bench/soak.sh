#!/usr/bin/env bash
# Runs the demo game headless for a given time and samples the engine's resident memory, to show
# whether memory stays flat once the level is up. Prints one line per sample (seconds, resident
# KiB), then the resident memory at the end of the first minute, at the end, the largest seen, and
# the growth after the first minute.
# Usage: bench/soak.sh [SECONDS] [INTERVAL] [build dir]   (defaults: 1800, 10, build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
interval=${2:-10}
build=${3:-build}
game=$(mktemp -d)
cp -r game/. "$game"

SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
  "$build/engine/orval" W4 --root "$game" --headless --fixed-step 20 >"$game/output.txt" 2>&1 &
engine=$!
trap 'kill "$engine" 2>/dev/null || true; wait "$engine" 2>/dev/null || true; rm -rf "$game"' EXIT

resident() { awk '/^VmRSS:/ { print $2 }' "/proc/$engine/status" 2>/dev/null || true; }

printf '%8s %12s\n' seconds rss_kib
samples=$(mktemp)
elapsed=0
while [ "$elapsed" -le "$seconds" ]; do
  rss=$(resident)
  if [ -z "$rss" ]; then
    echo "the engine ended after ${elapsed} s; its output:" >&2
    cat "$game/output.txt" >&2
    exit 1
  fi
  printf '%8d %12d\n' "$elapsed" "$rss" | tee -a "$samples"
  sleep "$interval"
  elapsed=$((elapsed + interval))
done

awk '
  $1 <= 60 { minute = $2 }
  { last = $2; if ($2 > most) most = $2 }
  END {
    printf "after the first minute: %d KiB\nat the end: %d KiB\nlargest: %d KiB\n", minute, last, most
    printf "growth after the first minute: %d KiB (%.1f%%)\n", last - minute, 100 * (last - minute) / minute
  }' "$samples"
rm -f "$samples"
