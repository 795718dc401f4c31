#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own: starts Xvfb on a free display, runs the
# command with DISPLAY set to it and the Qt platform xcb, then stops the screen. The exit
# status is the command's.
# Usage: with_xvfb.sh COMMAND [ARGUMENTS...]
# XVFB_SCREEN gives the screen's size and depth (1280x900x24 unless set).
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../support/stop_on_exit.sh"
work=$(mktemp -d)
stop_on_exit "" "$work"

# Xvfb picks the first free display number and writes it to descriptor 3 once it accepts
# connections.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x900x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
stop_on_exit "$xvfb_pid" "$work"
for ((i = 0; i < 300; ++i)); do
    [[ -s $work/display ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start:"
        cat "$work/xvfb.log"
        exit 1
    fi
    sleep 0.1
done
if [[ ! -s $work/display ]]; then
    echo "Xvfb gave no display number within 30 s"
    exit 1
fi

export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# In a sanitizer build: the X and D-Bus client libraries keep memory to the end, some of it
# reported from modules already unloaded, so programs on the X screen are not checked for
# leaks (every other check stays on).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
"$@"
