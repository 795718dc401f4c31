#!/usr/bin/env bash
# Long real-input measurement of the drop-down cascade, outside the test suite: runs the
# cascade's real-input test (a fresh program per run, on a virtual X screen of its own) again
# and again until the time is up, with PARALLEL programs at once (2: each one runs with a
# second program beside it, as on a loaded machine), and counts choices, choices the page
# showed only after the mouse moved, choices that changed nothing, and ended programs.
# Usage: scripts/measure-real-input.sh BIN_DIR STEPS_PER_RUN MINUTES [PARALLEL] [LOG_DIR]
set -uo pipefail

bin_dir=$(readlink -f "${1:?folder with parvex, real_input_driver and the sample data}")
steps=${2:?steps per run}
minutes=${3:?minutes}
parallel=${4:-1}
logs=${5:-$(mktemp -d)}
here=$(cd "$(dirname "$0")/.." && pwd)
deadline=$(($(date +%s) + minutes * 60))
mkdir -p "$logs"

lane() {
    local lane=$1 run=0
    while (($(date +%s) < deadline)); do
        run=$((run + 1))
        "$here/tests/realinput/with_xvfb.sh" "$here/tests/realinput/real_input_cascade_test.sh" \
            "$bin_dir/parvex" "$bin_dir/real_input_driver" "$steps" \
            >"$logs/lane$lane-run$run.log" 2>&1
    done
}

for ((l = 1; l <= parallel; ++l)); do
    lane "$l" &
done
wait

# Totals over every run's log.
awk '
/^steps=/ { split($1, a, "="); steps += a[2];
            for (i = 1; i <= NF; ++i) if ($i ~ /^stale=/) { split($i, b, "="); stale += b[2] } }
/^STALE step/ { staleLines++ }
/changed nothing on the page/ { lost++ }
/the program ended during the test/ { ended++ }
/^FAILED:/ { failed++ }
FNR == 1 { runs++ }
END { printf "runs=%d completed-choices=%d stale=%d lost=%d ended=%d failed-runs=%d\n",
      runs, steps, staleLines, lost, ended, failed }
' "$logs"/lane*-run*.log
echo "logs in $logs"
