#!/usr/bin/env bash
# The operation-content recorder on a real desktop: windows with known
# titles, Japanese ones among them, are found in the recorder's window (its
# "copy all" puts the list on the clipboard), in `zentalo activity titles`
# (the working copy, a few seconds behind) and, after SIGTERM ends the run,
# in the day file of the run's start day.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup
[[ -x ${ZENTALO_TITLED_WINDOWS:-} ]] || zt_fail "ZENTALO_TITLED_WINDOWS does not name the helper"

settings() { "$ZENTALO_BIN" settings "$@"; }
settings set Settings UseFailKeikoku 1 # no advice box in the way

titles=('議事録 - テキストエディタ' 'Quarterly report.odt' '端末 — ~/作業')
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
resident=$ZT_WINDOW
"$ZENTALO_TITLED_WINDOWS" "${titles[@]}" &
helper=$!
trap 'kill $helper 2>/dev/null; zt_cleanup' EXIT

# The working copy follows within the recorder's delay.
listed=
for ((tries = 0; tries < 150; tries++)); do
    listed=$("$ZENTALO_BIN" activity titles)
    missing=0
    for title in "${titles[@]}"; do grep -qxF "$title" <<<"$listed" || missing=1; done
    ((missing)) || break
    sleep 0.1
done
for title in "${titles[@]}"; do
    grep -qxF "$title" <<<"$listed" || zt_fail "'$title' is not in 'zentalo activity titles': $listed"
done

# The recorder's window: the pop-up menu's second command, then its
# "copy all" button.
eval "$(xdotool getwindowgeometry --shell "$resident")"
xdotool mousemove --sync $((X + 90)) $((Y + 26)) click 3
sleep 0.5
xdotool key --delay 80 Down Down Return
zt_wait_window "$ZT_PID" '^稼動内容$'
job=$ZT_WINDOW
xdotool windowactivate --sync "$job" 2>/dev/null || true
# "すべてコピー", the first key of the second row, acts on the press.
eval "$(xdotool getwindowgeometry --shell "$job")"
xdotool mousemove --sync $((X + 42)) $((Y + 50)) click 1
sleep 0.5
clip=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
for title in "${titles[@]}"; do
    grep -qxF "$title" <<<"$clip" || zt_fail "'$title' is not in the recorder's window: $clip"
done
grep -qxF '稼動内容' <<<"$clip" && zt_fail "the recorder recorded its own window"

kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID" 15
[[ $ZT_STATUS == 0 ]] || zt_fail "zentalo ended with status $ZT_STATUS after SIGTERM"
start=$(settings get Settings KIDOU_Time)
day=$(date -d "1899-12-30 + ${start%.*} days" +%y_%m_%d)
file=$XDG_DATA_HOME/Windows_ZENTALO/稼動内容/$day.JOB
[[ -s $file ]] || zt_fail "no day file $file: $(ls -laR "$XDG_DATA_HOME")"
for title in "${titles[@]}"; do
    grep -qxF "$title"$'\r' "$file" || zt_fail "'$title' is not in the day file: $(cat -A "$file")"
done
[[ $(stat -c %a "$file") == 600 ]] || zt_fail "the day file is not private: $(stat -c %a "$file")"
[[ $(settings get Job_1 0) ]] || zt_fail "the history holds no saved list"

echo "PASS: the titles of the desktop's windows are in the recorder's window, on the command line and in the day file"
