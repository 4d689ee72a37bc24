#!/usr/bin/env bash
# A settings database that is not a database, one that another program keeps
# locked, and a data folder that cannot be made: the program says which path
# is at fault and leaves with status 1, changing nothing.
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
    [[ $ZT_STATUS == 1 ]] || zt_fail "the program ended with status $ZT_STATUS, not 1, after '$text'"
}

db=$XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3
mkdir -p "${db%/*}"
head -c 4096 /dev/urandom >"$db"
before=$(zt_fingerprint "$db" "$db-wal" "$db-journal")
zt_start
answer_box "$ZT_PID" "$db"
[[ $(zt_fingerprint "$db" "$db-wal" "$db-journal") == "$before" ]] || zt_fail "the damaged database was changed"

# A store that works, but another program holds its write lock for longer
# than the start-up waits: nothing may be written, nothing asked.
rm -f "$db"
"$ZENTALO_BIN" settings set Settings KIDOU_Top 120 || zt_fail "could not make a store"
mkfifo "$ZT_ROOT/holder.in"
sqlite3 "$db" <"$ZT_ROOT/holder.in" >/dev/null 2>&1 &
holder=$!
exec 9>"$ZT_ROOT/holder.in"
# The holder waits out a probe below that holds the lock for a moment,
# instead of giving up at once and leaving the store unlocked.
printf '.timeout 10000\nBEGIN IMMEDIATE;\n' >&9
for ((tries = 0; tries < 50; tries++)); do
    sqlite3 "$db" 'BEGIN IMMEDIATE;' 2>/dev/null || break
    sleep 0.1
done
((tries < 50)) || zt_fail "could not lock the store"
before=$(zt_fingerprint "$db")
zt_start
answer_box "$ZT_PID" "$db"
zt_log "$ZT_PID" | grep -q '初期化しますか' && zt_fail "a locked store was offered for initialisation"
exec 9>&-
wait "$holder"
[[ $(zt_fingerprint "$db") == "$before" ]] || zt_fail "the locked store was changed"
[[ $("$ZENTALO_BIN" settings get Settings KIDOU_Top) == 120 ]] || zt_fail "the locked store lost its values"

rm -f "$db"
blocked=$ZT_ROOT/not-a-folder
: >"$blocked"
XDG_DATA_HOME=$blocked zt_start
answer_box "$ZT_PID" "$blocked/Windows_ZENTALO"

echo "PASS: damaged database, locked database and unusable data folder reported by path, status 1"
