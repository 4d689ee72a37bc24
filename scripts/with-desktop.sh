#!/usr/bin/env bash
# Runs a command on the X display in $DISPLAY with what a user's desktop has
# around the program: a window manager (openbox) and a system tray (trayer).
# scripts/test.sh runs ctest through it under xvfb-run. The command's exit
# status is passed through.
#
#   xvfb-run -a scripts/with-desktop.sh COMMAND [ARGS...]
set -uo pipefail

if (($# == 0)); then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi
if [[ -z ${DISPLAY:-} ]]; then
    echo "with-desktop: no X display (DISPLAY is not set)" >&2
    exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/with-desktop.XXXXXX")
started=()

stop_desktop() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop_desktop EXIT

# A selection gets its owner once the program that claims it is ready; ask
# the X server rather than sleep for a guessed time.
if ! cc -O1 -o "$work/x-selection-owner" "$here/x-selection-owner.c" $(pkg-config --cflags --libs xcb); then
    echo "with-desktop: cannot build the selection check (needs gcc and libxcb1-dev)" >&2
    exit 1
fi

# start NAME SELECTION COMMAND...: starts a desktop program, waits at most
# 10 s for it to own SELECTION.
start() {
    local name=$1 selection=$2
    shift 2
    "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    started+=("$pid")
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        "$work/x-selection-owner" "$selection" && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "with-desktop: $name exited before it owned $selection:" >&2
            cat "$work/$name.log" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "with-desktop: $name did not own $selection within 10 s:" >&2
    cat "$work/$name.log" >&2
    return 1
}

start openbox WM_S0 openbox --sm-disable || exit 1
start trayer _NET_SYSTEM_TRAY_S0 trayer --edge top --align right --widthtype pixel --width 200 --height 24 || exit 1

"$@"
status=$?
exit "$status"
