#!/usr/bin/env bash
# A settings database that is not a database, and a data folder that cannot
# be made: the program says which path is at fault and leaves, changing
# nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup
export QT_LOGGING_RULES='zentalo.dialogs*=true'

# answer_box PID TEXT: waits for PID's message box, checks that it said TEXT,
# answers it and waits for PID to end.
answer_box() {
    local pid=$1 text=$2
    zt_wait_window "$pid" '^Windows ZENTALO$'
    zt_log "$pid" | grep -qF "$text" || zt_fail "no message naming '$text'"
    xdotool windowactivate --sync "$ZT_WINDOW" key --clearmodifiers Return
    zt_wait_exit "$pid" 10
    [[ $ZT_STATUS != 0 ]] || zt_fail "the program reported success after '$text'"
}

db=$XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3
mkdir -p "${db%/*}"
head -c 4096 /dev/urandom >"$db"
before=$(zt_fingerprint "$db" "$db-wal" "$db-journal")
zt_start
answer_box "$ZT_PID" "$db"
[[ $(zt_fingerprint "$db" "$db-wal" "$db-journal") == "$before" ]] || zt_fail "the damaged database was changed"

rm -f "$db"
blocked=$ZT_ROOT/not-a-folder
: >"$blocked"
XDG_DATA_HOME=$blocked zt_start
answer_box "$ZT_PID" "$blocked/Windows_ZENTALO"

echo "PASS: damaged database and unusable data folder reported by path"
