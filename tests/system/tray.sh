#!/usr/bin/env bash
# The tray on a real desktop: hiding puts an icon into the tray host, a left
# click on it opens the menu and a right click does not, showing again
# removes the icon; a locked program starts hidden with the four-item menu.
# When the tray host goes away while the window is hidden, the window comes
# back: that part runs on a display of its own (this script again, with
# --lost-tray), whose tray host it starts and ends, so that the desktop's
# tray stays for the other tests.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
zt_setup

lost_tray=0
[[ ${1:-} == --lost-tray ]] && lost_tray=1
if ((!lost_tray)) && { ! xprop -root >/dev/null 2>&1 || [[ -z $(xdotool search --classname trayer 2>/dev/null) ]]; }; then
    echo "SKIP: no tray host on this display; scripts/test.sh starts one"
    exit 77
fi

# The visible windows of the program: the resident window, menus, the icon.
windows() { xdotool search --all --onlyvisible --pid "$ZT_PID" '' 2>/dev/null | sort; }
# geometry WINDOW: "X Y WIDTH HEIGHT" on the screen.
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {if (w) print x, y, w, h}'
}
# The icon is a small window embedded in the tray host at the top right.
icon_window() {
    local w g
    for w in $(windows); do
        read -r x y width height <<<"$(geometry "$w")" || continue
        ((x > 1000 && y < 30 && width <= 48 && height <= 48)) && { echo "$w"; return; }
    done
}
# The menu is an override-redirect popup taller than the icon.
menu_window() {
    local w
    for w in $(windows); do
        read -r x y width height <<<"$(geometry "$w")" || continue
        ((height > 48)) || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return; }
    done
}
menu_open() { [[ -n $(menu_window) ]]; }
# The resident window is the one the window manager manages.
resident_shown() {
    local w
    for w in $(windows); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && return 0
    done
    return 1
}
setting() { "$ZENTALO_BIN" settings get Settings "$1" 2>/dev/null; }
# The advice on the recently-used list would be one more window of the program.
"$ZENTALO_BIN" settings set Settings UseFailKeikoku 1 || zt_fail "cannot set UseFailKeikoku"

if ((lost_tray)); then
    cc -O1 -o "$ZT_ROOT/x-selection-owner" "$here/../../scripts/x-selection-owner.c" \
        $(pkg-config --cflags --libs xcb) || zt_fail "cannot build the selection check"
    trayer --edge top --align right --widthtype pixel --width 200 --height 24 \
        >"$ZT_ROOT/trayer.log" 2>&1 &
    trayer_pid=$!
    trap 'kill "$trayer_pid" 2>/dev/null; zt_cleanup' EXIT
    for ((tries = 0; tries < 150; tries++)); do
        "$ZT_ROOT/x-selection-owner" _NET_SYSTEM_TRAY_S0 && break
        sleep 0.1
    done
    "$ZT_ROOT/x-selection-owner" _NET_SYSTEM_TRAY_S0 || zt_fail "trayer took no tray within 15 s"
    "$ZENTALO_BIN" settings set Settings SHOW_HIDE 1 || zt_fail "cannot set SHOW_HIDE"
    zt_start
    zt_wait_for eval '[[ -n $(icon_window) ]]' || zt_fail "the program did not start in the tray"
    zt_wait_for eval '! resident_shown' || zt_fail "the window did not hide"
    kill "$trayer_pid"
    wait "$trayer_pid" 2>/dev/null
    start=$(date +%s%N)
    zt_wait_for resident_shown || zt_fail "the window stayed hidden after the tray host went away"
    echo "window back after the tray host went: $((($(date +%s%N) - start) / 1000000)) ms (polled every 100 ms)"
    # The choice stays for the next start on a desktop with a tray.
    [[ $(setting SHOW_HIDE) == 1 ]] || zt_fail "SHOW_HIDE changed when the tray host went away"
    echo "PASS: the hidden window came back when its tray host went away"
    exit 0
fi

zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
sleep 0.5

# The menu's "タスクトレイに収納" hides the window into the tray after the
# colour cycle. It is reached from the bottom of the menu (Up from no
# selection starts at "終了"): the commands above it are enabled one by one
# as their windows arrive, the ones below it never change.
start=$(date +%s%N)
xdotool mousemove --sync 90 26 click 3
zt_wait_for menu_open || zt_fail "a right click on the window did not open the menu"
echo "menu open after a right click: $((($(date +%s%N) - start) / 1000000)) ms (polled every 100 ms)"
xdotool key --delay 60 Up Up Up Up Up Up Return
zt_wait_for eval '! resident_shown' ||
    zt_fail "the window did not hide"
zt_wait_for eval '[[ -n $(icon_window) ]]' || zt_fail "no tray icon appeared"
icon=$(icon_window)
[[ $(setting SHOW_HIDE) == 1 ]] || zt_fail "SHOW_HIDE is not 1 while hidden"
read -r x y width height <<<"$(geometry "$icon")"
ix=$((x + width / 2)) iy=$((y + height / 2))

# A right click does nothing; a left click opens the menu.
xdotool mousemove --sync $ix $iy click 3
sleep 0.5
menu_open && zt_fail "a right click on the icon opened a menu"
start=$(date +%s%N)
xdotool mousemove --sync $ix $iy click 1
zt_wait_for menu_open || zt_fail "a left click on the icon did not open the menu"
echo "menu open after a tray click: $((($(date +%s%N) - start) / 1000000)) ms (polled every 100 ms)"

# Up to "表示する" from the bottom, as above, and choose it.
xdotool key --delay 60 Up Up Up Up Up Up Return
zt_wait_for resident_shown ||
    zt_fail "showing again did not bring the window back"
zt_wait_for eval '[[ -z $(icon_window) ]]' || zt_fail "the tray icon stayed after showing again"
[[ $(setting SHOW_HIDE) == 0 ]] || zt_fail "SHOW_HIDE is not 0 when shown"
kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID"

# Locked: the program starts hidden, and its menu has four items.
"$ZENTALO_BIN" settings set Settings LockApp 1 || zt_fail "cannot set LockApp"
zt_start
zt_wait_for eval '[[ -n $(icon_window) ]]' || zt_fail "a locked program did not start in the tray"
sleep 0.8
resident_shown &&
    zt_fail "a locked program shows its window"
icon=$(icon_window)
read -r x y width height <<<"$(geometry "$icon")"
xdotool mousemove --sync $((x + width / 2)) $((y + height / 2)) click 1
zt_wait_for menu_open || zt_fail "the locked program's icon opens no menu"
read -r x y width height <<<"$(geometry "$(menu_window)")"
# Four items and a separator are far shorter than the full menu.
((height < 120)) || zt_fail "the locked menu is $height px high: more than its four items"
[[ -n ${ZT_SHOT:-} ]] && import -window root "$ZT_SHOT"
xdotool key Escape

kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID"

xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash "$here/tray.sh" --lost-tray ||
    zt_fail "the part with a tray host that goes away failed (its output above)"

echo "PASS: hidden to the tray, icon clicks, shown again; locked start in the tray with the short menu; a lost tray host gives the window back"
