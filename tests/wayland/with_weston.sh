#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own: starts weston's headless
# back end (software drawing, a 1366 × 768 output) on a socket in a runtime folder of its
# own, runs the command with WAYLAND_DISPLAY set to it and the Qt platform wayland (no X
# display to fall back on), then stops the compositor. The exit status is the command's.
# With WESTON_DEBUG=1 weston is started with --debug, so that weston-screenshooter can take
# pictures of its output.
# Usage: with_weston.sh COMMAND [ARGUMENTS...]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../support/stop_on_exit.sh"
runtime=$(mktemp -d)
chmod 700 "$runtime"
stop_on_exit "" "$runtime"

socket=parvex-test-$$
debug=()
[[ ${WESTON_DEBUG:-0} == 1 ]] && debug=(--debug)
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket="$socket" \
    --width=1366 --height=768 --idle-time=0 "${debug[@]}" --log="$runtime/weston.log" &
weston_pid=$!
stop_on_exit "$weston_pid" "$runtime"
for ((i = 0; i < 300; ++i)); do
    [[ -S $runtime/$socket ]] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:"
        cat "$runtime/weston.log"
        exit 1
    fi
    sleep 0.1
done
if [[ ! -S $runtime/$socket ]]; then
    echo "weston made no socket within 30 s:"
    cat "$runtime/weston.log"
    exit 1
fi

export XDG_RUNTIME_DIR=$runtime
export WAYLAND_DISPLAY=$socket
export QT_QPA_PLATFORM=wayland
unset DISPLAY
# In a sanitizer build: the Wayland and D-Bus client libraries keep memory to the end, so
# programs on the compositor are not checked for leaks (every other check stays on).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
"$@"
status=$?
if [[ $status -ne 0 ]]; then
    echo "--- weston's log ---"
    tail -n 40 "$runtime/weston.log"
fi
exit $status
