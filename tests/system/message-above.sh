#!/usr/bin/env bash
# A message box is never hidden under the program's own windows. While the
# run is saved, the saving window keeps above the other windows; a message
# shown meanwhile (here: the month log cannot be written) must come
# above it, or the saving window would cover the box's button.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup
export QT_LOGGING_RULES='zentalo.dialogs*=true'

if ! xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -q '#'; then
    echo "SKIP: no window manager keeps a stacking list on this display; scripts/test.sh starts one"
    exit 77
fi

# visible REGEX: the program's visible windows whose title matches.
visible() { xdotool search --all --onlyvisible --pid "$ZT_PID" --name "$1" 2>/dev/null; }
# place WINDOW: its place in the window manager's stacking order, bottom 0.
place() {
    local i=0 w
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        ((w == $1)) && { echo "$i"; return; }
        ((i++))
    done
    echo -1
}

# Saved without asking, so that the menu's end goes straight to the save.
"$ZENTALO_BIN" settings set Settings KIDOU_EndCheck 1 || zt_fail "cannot set KIDOU_EndCheck"
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
resident=$ZT_WINDOW
# A folder in the place of this month's log: it cannot be written.
month_log=$(date +%Y_%-m).LOG
mkdir -p "$XDG_DATA_HOME/Windows_ZENTALO/$month_log"
sleep 1.2 # a run of at least one second

# "終了" is the menu's last item: Up from no selection reaches it.
xdotool mousemove --sync 90 26 click 3
sleep 0.5
xdotool key --delay 60 Up Return

box=
find_box() {
    box=$(visible '^Windows ZENTALO$' | grep -vx "$resident" | head -n 1)
    [[ -n $box ]]
}
zt_wait_for find_box || zt_fail "no message box about the log that cannot be written"
saving=$(visible '^Windows ZENTALO - FormSave$' | head -n 1)
[[ -n $saving ]] || zt_fail "the saving window is not up while the box is"
sleep 0.3 # the box raises itself once it is up
box_place=$(place "$box") saving_place=$(place "$saving")
echo "stacking places: message box $box_place, saving window $saving_place"
((box_place > saving_place)) ||
    zt_fail "the message box ($box_place) is below the saving window ($saving_place)"
[[ -n ${ZT_SHOT:-} ]] && import -window root "$ZT_SHOT"

xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
zt_wait_exit "$ZT_PID" 15
zt_log "$ZT_PID" | grep -q "$month_log" || zt_fail "the box did not name the log that could not be written"

echo "PASS: the message box during the save is above the saving window"
