#!/usr/bin/env bash
# The resident window on a real desktop: where it opens, that it stays on
# top, that it can be dragged by its panel, that a double click switches the
# display size and that the stacking button takes it off the top.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup

geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }
on_top() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# zt_wait_for CONDITION...: polls a condition for at most 5 s.
size_is() { [[ $(geometry "$ZT_WINDOW") == *"WIDTH=$1 HEIGHT=$2 "* ]]; }
at() { [[ $(geometry "$ZT_WINDOW") == *"X=$1 Y=$2 "* ]]; }

zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
w=$ZT_WINDOW
# 2790 x 780 twips at the top-left corner, on top of other windows.
zt_wait_for size_is 186 52 || zt_fail "framed window is not 186x52: $(geometry "$w")"
zt_wait_for at 0 0 || zt_fail "the window does not open at the top-left corner: $(geometry "$w")"
zt_wait_for on_top "$w" || zt_fail "the window is not kept on top: $(xprop -id "$w" _NET_WM_STATE)"

# Dragging by the time panel moves the window with the mouse. (The window
# manager takes over once the pointer has moved a few pixels, so the window
# may trail the pointer by those; a person's hand is also slower than
# xdotool, so the window manager gets time to take the pointer.)
xdotool mousemove --sync 90 26 mousedown 1 sleep 0.2 mousemove --sync 98 32 sleep 0.3 \
    mousemove --sync 250 150 sleep 0.1 mousemove --sync 390 226 sleep 0.1 mouseup 1
near_target() {
    local g x y
    g=$(geometry "$w")
    x=${g#*X=} x=${x%% *} y=${g#*Y=} y=${y%% *}
    ((x >= 280 && x <= 300 && y >= 185 && y <= 200))
}
zt_wait_for near_target || zt_fail "dragging the panel did not move the window to about (300,200): $(geometry "$w")"
eval "$(xdotool getwindowgeometry --shell "$w")"
left=$X top=$Y

# A double click on the panel switches to the small display and back.
xdotool mousemove --sync $((left + 90)) $((top + 26)) click --repeat 2 --delay 80 1
zt_wait_for eval '[[ $(geometry "$w") != *"WIDTH=186 HEIGHT=52 "* ]]' ||
    zt_fail "a double click did not switch to the small display: $(geometry "$w")"
xdotool mousemove --sync $((left + 50)) $((top + 8)) click --repeat 2 --delay 80 1
zt_wait_for size_is 186 52 || zt_fail "a second double click did not switch back: $(geometry "$w")"

# The stacking button (the pin at the right end) takes the window off the top.
xdotool mousemove --sync $((left + 171)) $((top + 26)) click 1
zt_wait_for eval '! on_top "$w"' || zt_fail "the stacking button left the window on top"

echo "PASS: resident window placed, on top, dragged, resized and restacked"
