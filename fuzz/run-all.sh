#!/bin/sh
# Runs every harness of fuzz/ (each folder holding a run.sh) one after another for SECONDS each
# (default 600), logs each run to build-fuzz/logs/NAME.log and prints one line per harness: clean or
# not, and the runs made. Exits non-zero when any harness found something or could not run.
#   fuzz/run-all.sh [SECONDS]
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-600}
logs="$root/build-fuzz/logs"
mkdir -p "$logs"

status=0
for run in "$here"/*/run.sh; do
    name=$(basename "$(dirname "$run")")
    log="$logs/$name.log"
    # Each script names its own shell: some need bash.
    if "$run" "$seconds" >"$log" 2>&1; then
        result="clean"
    else
        result="FINDING OR FAILURE, see $log"
        status=1
    fi
    runs=$(grep -a -o 'Done [0-9]* runs in [0-9]* second' "$log" | sed 's/Done //; s/ second//' | paste -sd ',' -)
    echo "$name: $result; ${runs:-no runs}"
done
exit $status
