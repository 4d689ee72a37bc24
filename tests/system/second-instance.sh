#!/usr/bin/env bash
# A second start while the resident program runs says so in a message box,
# leaves when the box is answered, and writes nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup

message='すでに「Windows ZENTALO」は起動されています。'
# The dialog service logs every message box it shows to this category; it
# is quiet unless asked, and it is how a test reads a box's text.
export QT_LOGGING_RULES='zentalo.dialogs*=true'

zt_start
first=$ZT_PID
zt_wait_window "$first" '^Windows ZENTALO$'

# The first instance may still be writing its start-up settings; what
# changes after this can only be the second one's doing. The WAL holds
# writes not yet folded into the database file, so it is part of the data.
db=$XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3
zt_wait_still "$db" "$db-wal"
before=$(zt_fingerprint "$db" "$db-wal")

# refused WHAT: a second start (with the environment the caller gives) shows
# the box, leaves once it is answered, and changed nothing.
refused() {
    local second box after
    second=$ZT_PID
    zt_wait_window "$second" '.'
    box=$ZT_WINDOW
    [[ $(xdotool getwindowname "$box") == 'Windows ZENTALO' ]] ||
        zt_fail "$1: the message box is titled '$(xdotool getwindowname "$box")'"
    [[ $(zt_log "$second") == *"$message"* ]] ||
        zt_fail "$1 showed no box saying '$message' (or did not log it to zentalo.dialogs)"

    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    zt_wait_exit "$second" 10

    after=$(zt_fingerprint "$db" "$db-wal")
    [[ $after == "$before" ]] || zt_fail "$1 changed the settings database:
before: $before
after:  $after"
}

zt_start
refused "the second start"

# The lock belongs to the store, not to the session: a start from another
# session (another runtime folder) is a second writer of the same store.
other_runtime=$ZT_ROOT/runtime-2
mkdir -m 0700 "$other_runtime"
XDG_RUNTIME_DIR=$other_runtime zt_start
refused "a start with another XDG_RUNTIME_DIR"
[[ -z $(ls -A "$other_runtime") ]] || zt_fail "the refused start wrote into its runtime folder: $(ls -A "$other_runtime")"

kill -0 "$first" 2>/dev/null || zt_fail "the first instance went away"
first_visible() { xdotool search --all --onlyvisible --pid "$first" --name '^Windows ZENTALO$' >/dev/null; }
for ((tries = 0; tries < 30; tries++)); do
    first_visible && break
    sleep 0.1
done
first_visible ||
    zt_fail "the first instance's window is gone: $(for w in $(xdotool search --pid "$first"); do
        echo "$w '$(xdotool getwindowname "$w")' $(xwininfo -id "$w" | grep -E 'Map State|geometry')"; done)"
echo "PASS: second instance refused, also from another runtime folder; database unchanged"
