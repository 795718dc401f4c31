#!/usr/bin/env bash
# The drop-down cascade driven with real X input, on the virtual X screen of with_xvfb.sh:
# starts the program on the sample data next to it, and lets the driver click through
# drop-downs of filter pages (XTest). Fails when a choice shows on the page only after a
# further mouse movement, when any other window (a message box) comes up, or when the
# program ends. One run, never run again: a choice lost or a program ended is a failure.
# Usage: real_input_cascade_test.sh PROGRAM DRIVER [STEPS]
set -uo pipefail

program=$(readlink -f "${1:?program}")
driver=$(readlink -f "${2:?driver}")
steps=${3:-200}
bin_dir=$(dirname "$program")
shots=$PWD
work=$(mktemp -d)
program_pid=

cleanup() {
    if [[ -n $program_pid ]]; then
        kill "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

for file in "$bin_dir/class.lst" "$bin_dir/velmora.vdb"; do
    if [[ ! -f $file ]]; then
        echo "missing sample data: $file"
        exit 1
    fi
done

# One run: the program started afresh, the driver through all its steps.
run_once() {
    # The program logs every command its main view receives, for a failure's report.
    # The program's state (the list kept for a crash) in a folder of the run's own: a list
    # left by another run would be offered at start, in a box over the window.
    (cd "$bin_dir" && XDG_STATE_HOME="$work/state" \
        QT_LOGGING_RULES="parvex.view.commands.debug=true" exec "$program") \
        >"$work/program.log" 2>&1 &
    program_pid=$!
    status=0
    "$driver" "$bin_dir/class.lst" "$steps" "$shots" "$work/program.log" 2>&1 |
        tee "$work/driver.log"
    status=${PIPESTATUS[0]}
    crashed=0
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "the program ended during the test"
        crashed=1
        status=1
    fi
    if ((status != 0)); then
        echo "--- the program's output (last lines) ---"
        tail -n 40 "$work/program.log"
    fi
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=
}

run_once
exit "$status"
