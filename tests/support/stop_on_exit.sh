# Sourced by the test scripts that start a process beside the test (a screen, a compositor,
# the program): `stop_on_exit PID FOLDER` ends that process and removes its work folder when
# the script ends, however it ends.
stopped_pid=
stopped_folder=
stop_on_exit() {
    stopped_pid=$1
    stopped_folder=$2
}
_stop_at_exit() {
    if [[ -n $stopped_pid ]]; then
        kill "$stopped_pid" 2>/dev/null
        wait "$stopped_pid" 2>/dev/null
    fi
    if [[ -n $stopped_folder ]]; then
        rm -rf "$stopped_folder"
    fi
}
trap _stop_at_exit EXIT
