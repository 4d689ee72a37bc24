# Helpers for the system tests that drop files on the real resident window
# with xdnd-drop, as a file manager drops them. Source it after nothing else:
# it sources lib.sh and sets up the private folders.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup
[[ -x ${ZENTALO_XDND_DROP:-} ]] || zt_fail "ZENTALO_XDND_DROP does not name the drag source"

set_key() { "$ZENTALO_BIN" settings set "$@" || zt_fail "settings set $*"; }
# file:// URIs with every byte outside the unreserved set percent-encoded.
uri() {
    local path=$1 out='' i c
    LC_ALL=C
    for ((i = 0; i < ${#path}; i++)); do
        c=${path:i:1}
        case $c in
        [A-Za-z0-9/._~-]) out+=$c ;;
        *) out+=$(printf '%%%02X' "'$c") ;;
        esac
    done
    printf 'file://%s\n' "$out"
}
drop() { # X-offset Y-offset URI... ; leaves the drag source's answer in $answer
    local dx=$1 dy=$2
    shift 2
    answer=$("$ZENTALO_XDND_DROP" $((X + dx)) $((Y + dy)) "$@" 2>"$ZT_ROOT/xdnd.err")
    drop_status=$?
}
wait_for() { # condition, as a command; 60 s at most (a busy disk flushes slowly)
    local tries
    for ((tries = 0; tries < 600; tries++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
same() { cmp -s "$1" "$2"; }

# Starts zentalo and finds its window; in pixels, the time text fills the
# middle, the buttons sit in the recesses at the left and right ends.
start_resident() {
    zt_start
    zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
    eval "$(xdotool getwindowgeometry --shell "$ZT_WINDOW")"
    time_x=$((WIDTH / 2)) mid_y=$((HEIGHT / 2)) left_x=14 right_x=$((WIDTH - 14))
}
# Presses Return in the message box titled to match $1 (the resident
# window, which carries the program's title too, is never taken for one).
answer_box() {
    local box tries
    for ((tries = 0; tries < 300; tries++)); do
        box=$(xdotool search --onlyvisible --pid "$ZT_PID" --name "$1" 2>/dev/null |
            grep -vx "$ZT_WINDOW" | head -1)
        [[ -n $box ]] && break
        sleep 0.1
    done
    [[ -n $box ]] || zt_fail "no message titled $1"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
}
