#!/usr/bin/env bash
# Whole-program figures of the resident window, on the X display in $DISPLAY
# (run it under scripts/with-desktop.sh, or xvfb-run with it):
#   - launch to the clock painted, median of 5, with a store holding a full
#     history (ZENTALO_QUIT_AFTER_START makes the program leave right after
#     that first paint, without ending the run);
#   - resident memory after start-up;
#   - CPU time and wake-ups (voluntary context switches of all threads)
#     over 60 s of idling, with both recorders looking every second and
#     with both off, and with the clipboard history unloaded as well (it is
#     loaded and listening in the first two).
#
#   bench/resident.sh BUILD_DIR [IDLE_SECONDS]
set -euo pipefail
build=${1:?usage: bench/resident.sh BUILD_DIR [IDLE_SECONDS]}
idle=${2:-60}
zentalo=$build/src/app/zentalo

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A full history: 35 runs, 25 years of month totals, eleven lists of 300
# items for each recorder.
{
    for k in $(seq 1 35); do
        echo "PastDate Past$k 0.39$k"
        echo "PastDate Past_KidouTime$k 4600$k.375"
        echo "PastDate Past_KidouEndTime$k 4600$k.75"
    done
    for y in $(seq 2002 2026); do for m in $(seq 1 12); do echo "Data ${y}_$m 12.3456789"; done; done
} | while read -r section key value; do "$zentalo" settings set "$section" "$key" "$value"; done
"$zentalo" settings set Settings UseFailKeikoku 1

now_ms() { date +%s%3N; }
times=()
for i in 1 2 3 4 5; do
    start=$(now_ms)
    ZENTALO_QUIT_AFTER_START=1 "$zentalo"
    times+=($(($(now_ms) - start)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "launch to clock painted (ms), 5 runs: ${times[*]}  median: ${sorted[2]}"

# CPU time of every thread in nanoseconds, as the scheduler counts it.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
# Voluntary context switches (wake-ups) of each thread, one "tid count" line
# each; threads that come or go between two samples are left out of the
# difference, so a thread pool ending does not make it negative.
switches() {
    local t
    for t in /proc/"$pid"/task/*; do
        echo "${t##*/} $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null)"
    done
}
switch_delta() {
    awk 'NR == FNR {before[$1] = $2; next} ($1 in before) && $2 != "" {d += $2 - before[$1]}
        END {print d + 0}' <(echo "$1") <(echo "$2")
}

# One program run idling for $idle s; $1 names it, the recorders' switches
# are set before it starts. The first prints the memory after start-up too.
idle_run() {
    "$zentalo" &
    pid=$!
    sleep 3
    if [[ $1 == "recorders on" ]]; then
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
        echo "resident memory after start-up: $((rss / 1024)) MiB ($rss kB)"
    fi
    local t0 s0 t1 s1
    t0=$(cpu_ns) s0=$(switches)
    sleep "$idle"
    t1=$(cpu_ns) s1=$(switches)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    local woke
    woke=$(switch_delta "$s0" "$s1")
    echo "idle over ${idle} s, $1: CPU $(awk -v t=$((t1 - t0)) -v s="$idle" 'BEGIN {printf "%.3f", 100 * t / 1e9 / s}') % of one core," \
        "$woke wake-ups ($(awk -v w="$woke" -v s="$idle" 'BEGIN {printf "%.2f", w / s}')/s)"
}

# Both recorders looking every second (the default), then both off.
"$zentalo" settings set Settings KIDOU_Job_RecordFlag 0
"$zentalo" settings set Settings KIDOU_UseFail_RecordFlag 0
idle_run "recorders on"
"$zentalo" settings set Settings KIDOU_Job_RecordFlag 1
"$zentalo" settings set Settings KIDOU_UseFail_RecordFlag 1
idle_run "recorders off"
# The clipboard history is loaded in both runs above and listens to the
# clipboard; unloaded, what it costs while the clipboard is still shows.
"$zentalo" settings set ClipBord Stationed 1
idle_run "recorders off, clipboard history unloaded"
