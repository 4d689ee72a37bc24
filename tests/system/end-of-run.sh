#!/usr/bin/env bash
# The end of a run as the system ends it: SIGTERM while the program runs,
# with the question before saving switched on. Nobody can answer then, so the
# run must be saved without asking, into the month log, the month totals and
# the history, and the process must end cleanly.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup
export QT_LOGGING_RULES='zentalo.dialogs*=true'

settings() { "$ZENTALO_BIN" settings "$@"; }

zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
[[ $(settings get Settings KIDOU_EndCheck 2>/dev/null) != 1 ]] ||
    zt_fail "a fresh store should ask before saving"
sleep 1.2 # a run of at least one second
kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID" 15
[[ $ZT_STATUS == 0 ]] || zt_fail "zentalo ended with status $ZT_STATUS after SIGTERM, not 0"

month_key=$(date +%Y_%-m)
program_dir=$XDG_DATA_HOME/Windows_ZENTALO
log=$program_dir/$month_key.LOG
[[ -s $log ]] || zt_fail "no month log $log after SIGTERM: $(ls -la "$program_dir")"
lines=$(grep -c $'\r$' "$log")
[[ $lines == 1 ]] || zt_fail "the month log holds $lines lines, not 1: $(cat -A "$log")"
start=$(settings get Settings KIDOU_Time)
total=$(settings get Data "$month_key")
past1=$(settings get PastDate Past1)
past_start=$(settings get PastDate Past_KidouTime1)
[[ -n $total && $total != 0 ]] || zt_fail "no month total in Data $month_key: '$total'"
[[ $past1 == "$total" ]] || zt_fail "PastDate Past1 '$past1' is not the run's duration '$total'"
[[ $past_start == "$start" ]] || zt_fail "PastDate Past_KidouTime1 '$past_start' is not the run's start '$start'"
grep -q 'open-run' <(ls "$program_dir") || zt_fail "no checkpoint of the run in $program_dir"
grep -q '^State=closed' "$program_dir/open-run.checkpoint" ||
    zt_fail "the saved run's checkpoint is still open: $(cat "$program_dir/open-run.checkpoint")"

# A second start in the same boot recovers nothing (no message box), and
# a second SIGTERM saves a second run. It runs under a locale whose decimal
# point is a comma: the saved times ("46369.1374652778") must read as they
# are, and be written with a point again.
LC_ALL=de_DE.UTF-8 zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
sleep 1.2
zt_log "$ZT_PID" | grep -q '初期化しますか' && zt_fail "the saved store did not read under a decimal-comma locale"
kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID" 15
[[ $ZT_STATUS == 0 ]] || zt_fail "the second run ended with status $ZT_STATUS"
lines=$(grep -c $'\r$' "$log")
[[ $lines == 2 ]] || zt_fail "after two runs the month log holds $lines lines, not 2: $(cat -A "$log")"
[[ $(settings get PastDate Past_KidouTime2) == "$past_start" ]] ||
    zt_fail "the first run's start moved down the history as '$(settings get PastDate Past_KidouTime2)', not '$past_start'"
for key in KIDOU_Time KIDOU_LastTime1 KIDOU_EndTime; do
    value=$(LC_ALL=de_DE.UTF-8 settings get Settings "$key")
    [[ $value =~ ^[0-9]+\.[0-9]+$ ]] || zt_fail "Settings $key reads '$value' under a decimal-comma locale"
done
LC_ALL=de_DE.UTF-8 "$ZENTALO_BIN" status >/dev/null || zt_fail "zentalo status fails under a decimal-comma locale"

# A crash (SIGKILL: no code of the program runs) and a start in the same
# boot: the run simply goes on, nothing is recovered.
checkpoint=$program_dir/open-run.checkpoint
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
sleep 1.2 # the run's times differ from the last saved one's
kill -KILL "$ZT_PID"
zt_wait_exit "$ZT_PID"
grep -q '^State=open' "$checkpoint" || zt_fail "no open checkpoint while running: $(cat "$checkpoint")"
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
sleep 0.5
zt_log "$ZT_PID" | grep -q '自動的に保存しました' && zt_fail "a restart within the boot recovered a run"
kill -KILL "$ZT_PID"
zt_wait_exit "$ZT_PID"

# The same cut off, then a new boot (the checkpoint names another boot, as
# after a power loss): the lost run is saved and the user told, once.
sed -i 's/^BootId=.*/BootId=an-earlier-boot/' "$checkpoint"
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
sleep 0.5
zt_log "$ZT_PID" | grep -q '自動的に保存しました' || zt_fail "the lost run was not reported as recovered"
xdotool windowactivate --sync "$ZT_WINDOW" key --clearmodifiers Return
lines=$(grep -c $'\r$' "$log")
[[ $lines == 3 ]] || zt_fail "after the recovery the month log holds $lines lines, not 3: $(cat -A "$log")"
kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID" 15
[[ $ZT_STATUS == 0 ]] || zt_fail "the run after the recovery ended with status $ZT_STATUS"
lines=$(grep -c $'\r$' "$log")
[[ $lines == 4 ]] || zt_fail "the month log holds $lines lines, not 4: $(cat -A "$log")"
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
sleep 0.5
zt_log "$ZT_PID" | grep -q '自動的に保存しました' && zt_fail "a run was recovered twice"

# The window is closed (the question comes up) and the system shuts down
# before anyone answers: the box goes and the run is saved.
sleep 1.2
wmctrl -i -c "$ZT_WINDOW"
for ((tries = 0; tries < 50; tries++)); do
    zt_log "$ZT_PID" | grep -q '今回の稼動データを保存しますか' && break
    sleep 0.1
done
zt_log "$ZT_PID" | grep -q '今回の稼動データを保存しますか' || zt_fail "closing the window did not ask whether to save"
kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID" 15
[[ $ZT_STATUS == 0 ]] || zt_fail "SIGTERM during the question ended with status $ZT_STATUS"
lines=$(grep -c $'\r$' "$log")
[[ $lines == 5 ]] || zt_fail "SIGTERM during the question did not save the run: $lines lines"

# A start-up that ends at the initialisation question (here "いいえ", the
# preselected answer) began no run: it leaves nothing open for the next boot
# to recover. The value it trips on is read after the start-up's own writes.
"$ZENTALO_BIN" settings set Settings KIDOU_EndTime 'not a date' ||
    zt_fail "cannot store the unreadable value"
# answer PID TEXT: answers PID's box saying TEXT with its preselected button.
answer() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        zt_log "$1" | grep -qF "$2" && break
        sleep 0.1
    done
    zt_log "$1" | grep -qF "$2" || zt_fail "no box saying '$2'"
    zt_wait_window "$1" '^Windows ZENTALO$'
    xdotool windowactivate --sync "$ZT_WINDOW" key --clearmodifiers Return
}
zt_start
answer "$ZT_PID" 'プログラムを初期化しますか'
answer "$ZT_PID" 'このままプログラムを終了します'
zt_wait_exit "$ZT_PID" 10
if grep -q '^State=open' "$checkpoint"; then
    zt_fail "the start-up that ended at the question left an open checkpoint: $(cat "$checkpoint")"
fi

echo "PASS: SIGTERM saves without asking, also while the question is open; a crash in the boot recovers nothing; a lost run of an earlier boot is saved once; a start-up that ends at the question leaves nothing to recover"
