# Helpers for the system tests, which drive the real zentalo on an X display.
# Source it from a test script, then:
#
#   zt_setup                      private XDG folders and HOME; skips (77) without a display
#   zt_start [ARGS...]            starts zentalo in the background; its pid in ZT_PID
#   zt_wait_window PID REGEX [S]  waits at most S seconds (15) for a visible window
#                                 of PID titled to match REGEX; its id in ZT_WINDOW
#   zt_wait_exit PID [S]          waits at most S seconds (10) for PID to end; its
#                                 exit status in ZT_STATUS
#   zt_fingerprint FILE...        one line per file: its checksum, or "absent"
#   zt_wait_still FILE...         waits (10 s at most) until the files stop changing
#   zt_log PID                    what PID wrote to stdout and stderr
#   zt_fail MESSAGE               fails the test, showing the logs of every zentalo started
#
# On exit every zentalo still running is stopped (SIGTERM, then SIGKILL) and
# the folders are removed, unless the test failed or ZT_KEEP=1.
# shellcheck shell=bash

set -uo pipefail

ZT_ROOT=
ZT_PID=
ZT_PIDS=()
ZT_WINDOW=
ZT_STATUS=
ZT_FAILED=0

zt_setup() {
    if [[ -z ${DISPLAY:-} ]]; then
        echo "SKIP: no X display; scripts/test.sh runs this under xvfb-run"
        exit 77
    fi
    if [[ ! -x ${ZENTALO_BIN:-} ]]; then
        echo "FAIL: ZENTALO_BIN does not name the zentalo program: '${ZENTALO_BIN:-}'" >&2
        exit 1
    fi
    local base=${ZENTALO_TEST_TMP:-${TMPDIR:-/tmp}}
    mkdir -p "$base"
    ZT_ROOT=$(mktemp -d "$base/system.XXXXXX")
    mkdir -p "$ZT_ROOT"/{config,data,cache,runtime,home,tmp}
    chmod 0700 "$ZT_ROOT/runtime"
    export XDG_CONFIG_HOME=$ZT_ROOT/config XDG_DATA_HOME=$ZT_ROOT/data XDG_CACHE_HOME=$ZT_ROOT/cache
    export XDG_RUNTIME_DIR=$ZT_ROOT/runtime HOME=$ZT_ROOT/home TMPDIR=$ZT_ROOT/tmp
    export QT_QPA_PLATFORM=xcb
    if locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
        export LANG=ja_JP.UTF-8
    else
        export LANG=C.UTF-8
    fi
    unset LC_ALL SESSION_MANAGER
    trap zt_cleanup EXIT
}

zt_start() {
    local n=${#ZT_PIDS[@]}
    "$ZENTALO_BIN" "$@" >"$ZT_ROOT/zentalo.$n.out" 2>"$ZT_ROOT/zentalo.$n.err" &
    ZT_PID=$!
    ZT_PIDS+=("$ZT_PID")
    echo "$*" >"$ZT_ROOT/zentalo.$n.args"
    echo "$ZT_PID" >"$ZT_ROOT/zentalo.$n.pid"
}

zt_log() {
    local f
    for f in "$ZT_ROOT"/zentalo.*.pid; do
        [[ $(<"$f") == "$1" ]] || continue
        cat "${f%.pid}.out" "${f%.pid}.err"
    done
}

zt_fail() {
    ZT_FAILED=1
    echo "FAIL: $*" >&2
    local f
    for f in "$ZT_ROOT"/zentalo.*.pid; do
        [[ -e $f ]] || continue
        echo "--- zentalo $(<"${f%.pid}.args") (pid $(<"$f")): stdout" >&2
        cat "${f%.pid}.out" >&2
        echo "--- stderr" >&2
        cat "${f%.pid}.err" >&2
    done
    exit 1
}

# zt_wait_for COMMAND [ARGS...]: runs the command every 100 ms until it
# succeeds; fails (status 1) after 10 s.
zt_wait_for() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

zt_wait_window() {
    local pid=$1 regex=$2 seconds=${3:-15} tries window
    for ((tries = 0; tries < seconds * 10; tries++)); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$regex" 2>/dev/null | head -n 1)
        if [[ -n $window ]]; then
            ZT_WINDOW=$window
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || zt_fail "zentalo (pid $pid) exited before showing a window titled /$regex/"
        sleep 0.1
    done
    zt_fail "no window titled /$regex/ of zentalo (pid $pid) within $seconds s"
}

zt_wait_exit() {
    local pid=$1 seconds=${2:-10} tries
    for ((tries = 0; tries < seconds * 10; tries++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            ZT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    zt_fail "zentalo (pid $pid) still runs after $seconds s"
}

zt_fingerprint() {
    local f
    for f in "$@"; do
        if [[ -e $f ]]; then
            sha256sum "$f"
        else
            echo "absent $f"
        fi
    done
}

zt_wait_still() {
    local previous current tries
    previous=$(zt_fingerprint "$@")
    for ((tries = 0; tries < 20; tries++)); do
        sleep 0.5
        current=$(zt_fingerprint "$@")
        [[ $current == "$previous" ]] && return 0
        previous=$current
    done
    zt_fail "still changing after 10 s: $*"
}

zt_cleanup() {
    local pid tries
    for pid in "${ZT_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null || continue
        for ((tries = 0; tries < 50; tries++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [[ $ZT_FAILED == 0 && ${ZT_KEEP:-0} != 1 ]]; then
        rm -rf "$ZT_ROOT"
    else
        echo "kept: $ZT_ROOT" >&2
    fi
}
