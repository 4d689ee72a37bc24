#!/usr/bin/env bash
# The clipboard history on a real desktop. Texts another program (xclip)
# puts on the clipboard, one Japanese and one of several lines, are
# captured and a password manager's secret is not: they are in
# `zentalo clip list` within seconds, in the history window (copied back
# from it with the Enter key), and again after the program was killed and
# started anew.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup
[[ -x ${ZENTALO_CLIPBOARD_OWNER:-} ]] || zt_fail "ZENTALO_CLIPBOARD_OWNER does not name the helper"
"$ZENTALO_BIN" settings set Settings UseFailKeikoku 1 # no advice box in the way

japanese='日本語のテキスト、全角スペース　も'
lines=$'一行目\n二行目\n三行目'
secret='ひみつのパスワード-hunter2'
after='after the secret'

put() { printf '%s' "$1" | xclip -selection clipboard -i; }
# The history's texts, top first, as `clip get` gives them, one per line
# with line breaks shown as "|".
texts() {
    local n count
    count=$("$ZENTALO_BIN" clip list | wc -l)
    for ((n = 1; n <= count; n++)); do
        "$ZENTALO_BIN" clip get "$n" | tr '\n' '|'
        echo
    done
}
# Waits (at most 5 s) until the saved history holds exactly these texts.
wait_texts() {
    local expected tries
    expected=$(printf '%s\n' "$@")
    for ((tries = 0; tries < 50; tries++)); do
        [[ $(texts) == "$expected" ]] && return 0
        sleep 0.1
    done
    zt_fail "the saved history is not as expected; wanted:
$expected
found:
$(texts)
clip list:
$("$ZENTALO_BIN" clip list)"
}
clipboard_is() {
    local got
    got=$(xclip -o -selection clipboard 2>/dev/null; printf x)
    [[ ${got%x} == "$1" ]] || zt_fail "the clipboard holds '${got%x}', not '$1'"
}
open_history() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    # The small picture at the bottom left corner.
    xdotool mousemove --sync $((X + 3)) $((Y + HEIGHT - 3)) click --repeat 2 --delay 80 1
    zt_wait_window "$ZT_PID" '^クリップボード履歴$'
    history_window=$ZT_WINDOW
    xdotool windowactivate --sync "$history_window" 2>/dev/null || true
}

zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
resident=$ZT_WINDOW

put "$japanese"
wait_texts "$japanese"
put "$lines"
wait_texts "${lines//$'\n'/|}" "$japanese"

# A password manager's offer: never in the history, on disk or anywhere.
# It serves until its input closes.
mkfifo "$ZT_ROOT/owner.in"
"$ZENTALO_CLIPBOARD_OWNER" text "$secret" secret <"$ZT_ROOT/owner.in" >"$ZT_ROOT/owner.out" &
exec 9>"$ZT_ROOT/owner.in"
for ((tries = 0; tries < 50; tries++)); do
    grep -q ready "$ZT_ROOT/owner.out" 2>/dev/null && break
    sleep 0.1
done
grep -q ready "$ZT_ROOT/owner.out" || zt_fail "the password manager's stand-in did not take the clipboard"
sleep 1
put "$after"
wait_texts "$after" "${lines//$'\n'/|}" "$japanese"
exec 9>&-
grep -rqF "hunter2" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" && zt_fail "the secret was written to disk"
"$ZENTALO_BIN" clip list | grep -q hunter2 && zt_fail "the secret is in the history"

# The window shows them: the second row copied back with Enter goes to the
# top, and is not captured again.
open_history "$resident"
xdotool key --delay 100 Down Return
sleep 0.5
clipboard_is "$lines"
wait_texts "${lines//$'\n'/|}" "$after" "$japanese"

# Killed: what was saved as it went is there at the next start.
kill -KILL "$ZT_PID"
zt_wait_exit "$ZT_PID" 5
zt_start
zt_wait_window "$ZT_PID" '^Windows ZENTALO$'
resident=$ZT_WINDOW
sleep 1
wait_texts "${lines//$'\n'/|}" "$after" "$japanese"
open_history "$resident"
xdotool key --delay 100 Down Down Return
sleep 0.5
clipboard_is "$japanese"
wait_texts "$japanese" "${lines//$'\n'/|}" "$after"

echo "PASS: texts on the real clipboard are in the history, on the command line and after a restart; the secret is nowhere"
