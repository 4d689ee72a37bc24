#!/usr/bin/env bash
# `zentalo clip add` leaves stdin on the real clipboard the way xclip does:
# the command returns at once, a process of its own keeps the text there
# until another program takes the clipboard, and then goes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup

# The processes owning a text for this test: `zentalo clip add` children
# with this test's runtime folder (other tests' children are not ours).
owners() {
    local p
    for p in /proc/[0-9]*; do
        [[ $(tr '\0' ' ' 2>/dev/null <"$p/cmdline") == "$ZENTALO_BIN clip add " ]] || continue
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" &&
            echo "${p#/proc/}"
    done
}
stop_owners() {
    local pid
    for pid in $(owners); do
        kill -TERM "$pid" 2>/dev/null
    done
}
trap 'stop_owners; zt_cleanup' EXIT

# add NAME FILE: puts FILE on the clipboard; the command must be back within
# 10 s and say nothing.
add() {
    local status
    "$ZENTALO_BIN" clip add <"$2" >"$ZT_ROOT/add.out" 2>"$ZT_ROOT/add.err" &
    local pid=$!
    ZT_PIDS+=("$pid")
    zt_wait_exit "$pid" 10
    status=$ZT_STATUS
    ((status == 0)) || zt_fail "$1: clip add ended with $status: $(cat "$ZT_ROOT/add.out" "$ZT_ROOT/add.err")"
    [[ -z $(cat "$ZT_ROOT/add.out" "$ZT_ROOT/add.err") ]] ||
        zt_fail "$1: clip add wrote: $(cat "$ZT_ROOT/add.out" "$ZT_ROOT/add.err")"
}

# pasted NAME FILE: what another program pastes now is FILE byte for byte.
pasted() {
    timeout 20 xclip -o -selection clipboard >"$ZT_ROOT/pasted" ||
        zt_fail "$1: xclip could not paste"
    cmp -s "$ZT_ROOT/pasted" "$2" ||
        zt_fail "$1: pasted '$(head -c 200 "$ZT_ROOT/pasted")', not '$(head -c 200 "$2")'"
}

# Japanese, an emoji, a tab, line breaks of both kinds, no last line break.
printf '日本語のテキスト\t😀\r\n二行目\n最後の行' >"$ZT_ROOT/first"
add "a Japanese multi-line text" "$ZT_ROOT/first"
pasted "a Japanese multi-line text" "$ZT_ROOT/first"
first=$(owners)
[[ $first =~ ^[0-9]+$ ]] || zt_fail "not one process owns the clipboard: '$first'"

# A pipeline ends once every writer of the pipe has gone: an owner that
# kept the shell's stdout would keep it waiting for ever.
timeout 10 bash -c '"$0" clip add <"$1" | cat >/dev/null' "$ZENTALO_BIN" "$ZT_ROOT/first"
status=$?
((status == 0)) || zt_fail "clip add in a pipeline did not come back within 10 s (or failed): $status"
gone() { ! kill -0 "$1" 2>/dev/null; }
zt_wait_for gone "$first" ||
    zt_fail "the first owner (pid $first) still runs after the same text was added again"

# A second add takes the clipboard over; the owner of the text before goes.
printf 'second\n' >"$ZT_ROOT/second"
second_before=$(owners)
add "a second text" "$ZT_ROOT/second"
pasted "a second text" "$ZT_ROOT/second"
zt_wait_for gone "$second_before" || zt_fail "the owner of the replaced text (pid $second_before) still runs"

# Another program taking the clipboard ends the owner too.
owner=$(owners)
printf 'from xclip' | xclip -i -selection clipboard
zt_wait_for gone "$owner" || zt_fail "the owner (pid $owner) still runs after xclip took the clipboard"

# Several megabytes go over whole, and stdin that is not UTF-8 is read as
# the Japanese code page, like the program's text files.
for ((i = 0; i < 40000; i++)); do
    printf '%05d 日本語の行と ASCII の混ざった一行です。\n' "$i"
done >"$ZT_ROOT/large"
add "a text of $(stat -c %s "$ZT_ROOT/large") bytes" "$ZT_ROOT/large"
pasted "a text of $(stat -c %s "$ZT_ROOT/large") bytes" "$ZT_ROOT/large"

printf '\x82\xa0\x82\xa2\x8a\xbf\x8e\x9a' >"$ZT_ROOT/cp932"
printf 'あい漢字' >"$ZT_ROOT/cp932.utf8"
add "CP932 on stdin" "$ZT_ROOT/cp932"
pasted "CP932 on stdin" "$ZT_ROOT/cp932.utf8"

# refused NAME MESSAGE COMMAND...: the command fails (1), says MESSAGE and
# leaves the clipboard as it was.
refused() {
    local name=$1 message=$2 err status
    shift 2
    err=$("$@" 2>&1 >/dev/null)
    status=$?
    ((status == 1)) || zt_fail "$name: ended with $status, not 1"
    [[ $err == *"$message"* ]] || zt_fail "$name: said '$err', not '$message'"
    pasted "$name" "$ZT_ROOT/cp932.utf8"
}
refused "an empty stdin" "標準入力が空です" "$ZENTALO_BIN" clip add </dev/null
refused "no display" "X のディスプレイが必要です" env -u DISPLAY "$ZENTALO_BIN" clip add <"$ZT_ROOT/first"
refused "a display that is not there" "X のディスプレイが必要です" \
    env DISPLAY=:1999 "$ZENTALO_BIN" clip add <"$ZT_ROOT/first"

echo "PASS: clip add leaves texts on the clipboard until another program takes it"
