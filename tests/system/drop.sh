#!/usr/bin/env bash
# Files dropped on the real resident window through the X drag-and-drop
# protocol, as a file manager drops them (xdnd-drop speaks it): the time text
# copies into its folder, the left button moves into another, a target with
# no function turns the drop down, and a drop of 40000 files is refused with
# the limit's message while the clock goes on; the right button, given the
# recycle bin, trashes after its question. Names that are not UTF-8 arrive
# byte for byte.
source "$(dirname "${BASH_SOURCE[0]}")/drop-lib.sh"

src=$ZT_ROOT/home/from
copied=$ZT_ROOT/home/copied
moved=$ZT_ROOT/home/moved
mkdir -p "$src/フォルダ/下" "$copied" "$moved"
printf '報告の中身\n' >"$src/報告 書.txt"
printf 'deep\n' >"$src/フォルダ/下/深い.txt"
printf 'cp932\n' >"$src/$(printf '\x95\x5c\x82\xa0')"   # 表あ in CP932: not UTF-8
head -c 3000000 /dev/urandom >"$src/big.bin"
printf 'move me\n' >"$src/動かす.txt"

set_key Settings UseFailKeikoku 1 # no advice box in the way
# The rest of the window copies into $copied, asking on a same name, with no sound.
for kv in "Path_Name $copied" "Op1 1" "Op2 0" "Op3 1" "Op4 0" "Op5 0" "Op6 0" "Op7 1" "Op8 無効"; do
    set_key FileStocker "${kv%% *}" "${kv#* }"
done
# The left button moves into $moved; the right one does nothing.
for kv in "Function CopyMove" "Path_Name $moved" "Op1 1" "Op2 0" "Op3 0" "Op4 1" "Op5 0" "Op6 0" "Op7 1" "Op8 無効"; do
    set_key LeftButton "${kv%% *}" "${kv#* }"
done

start_resident

# 1. The time text: the files and the folder are copied, the originals stay.
odd=$(printf '\x95\x5c\x82\xa0')
drop $time_x $mid_y "$(uri "$src/報告 書.txt")" "$(uri "$src/フォルダ")" "$(uri "$src/$odd")" \
    "$(uri "$src/big.bin")"
[[ $drop_status == 0 && $answer == "accepted XdndActionCopy" ]] ||
    zt_fail "the time text did not take the drop: $drop_status '$answer' $(cat "$ZT_ROOT/xdnd.err")"
wait_for same "$src/big.bin" "$copied/big.bin" || zt_fail "big.bin was not copied whole"
same "$src/報告 書.txt" "$copied/報告 書.txt" || zt_fail "the Japanese name was not copied"
same "$src/フォルダ/下/深い.txt" "$copied/フォルダ/下/深い.txt" || zt_fail "the folder was not copied"
same "$src/$odd" "$copied/$odd" || zt_fail "the name that is not UTF-8 did not survive"
[[ -e $src/big.bin && -e $src/$odd ]] || zt_fail "a copy took an original away"
leftovers=$(find "$copied" -name '.*' | head -3)
[[ -z $leftovers ]] || zt_fail "temporary files were left behind: $leftovers"

# 2. The left button moves.
drop $left_x $mid_y "$(uri "$src/動かす.txt")"
[[ $drop_status == 0 ]] || zt_fail "the left button did not take the drop: $drop_status '$answer'"
wait_for test -e "$moved/動かす.txt" || zt_fail "the left button did not move the file"
wait_for test ! -e "$src/動かす.txt" || zt_fail "the moved file is still where it was"

# 3. The right button has no function: the drop is turned down.
drop $right_x $mid_y "$(uri "$src/big.bin")"
[[ $drop_status == 3 && $answer == refused ]] ||
    zt_fail "the right button without a function took the drop: $drop_status '$answer'"

# 4. 40000 files: refused with the limit's message, nothing copied; the list
#    is read away from the window, so the clock keeps ticking.
for ((i = 0; i < 40000; i++)); do echo "file://$src/many/$i"; done >"$ZT_ROOT/many.uris"
before=$(ls "$copied" | wc -l)
start=$(date +%s%N)
answer=$("$ZENTALO_XDND_DROP" --uri-file "$ZT_ROOT/many.uris" $((X + time_x)) $((Y + mid_y)) 2>"$ZT_ROOT/xdnd.err")
[[ $? == 0 ]] || zt_fail "the large drop was not taken: '$answer' $(cat "$ZT_ROOT/xdnd.err")"
box=$(xdotool search --sync --onlyvisible --pid "$ZT_PID" --name '^Windows ZENTALO＿コピー・移動$' | head -1)
echo "40000 files: the refusal showed $((($(date +%s%N) - start) / 1000000)) ms after the drop began"
[[ -n $box ]] || zt_fail "no refusal for 40000 files"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
[[ $(ls "$copied" | wc -l) == "$before" ]] || zt_fail "something was copied from the refused drop"
kill -0 "$ZT_PID" || zt_fail "zentalo ended"

# 5. The right button trashes, after a question that preselects No.
kill -TERM "$ZT_PID"
zt_wait_exit "$ZT_PID" 15
set_key RightButton Function Dust
set_key RightButton Dust_Op1 0
printf 'trash me\n' >"$src/捨てる.txt"
start_resident
question() { # the keys that answer the question
    local box
    box=$(xdotool search --sync --onlyvisible --pid "$ZT_PID" --name '^Windows ZENTALO＿ゴミ箱・削除$' | head -1)
    [[ -n $box ]] || zt_fail "no question before trashing"
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --delay 80 "$@"
}
drop $right_x $mid_y "$(uri "$src/捨てる.txt")"
[[ $drop_status == 0 ]] || zt_fail "the right button did not take the drop: $drop_status '$answer'"
question Return # No is preselected
sleep 0.5
[[ -e $src/捨てる.txt ]] || zt_fail "answering No still trashed the file"
drop $right_x $mid_y "$(uri "$src/捨てる.txt")"
question shift+Tab space # Yes
trash=$XDG_DATA_HOME/Trash
wait_for test -e "$trash/files/捨てる.txt" || zt_fail "the file did not go to the trash"
[[ ! -e $src/捨てる.txt ]] || zt_fail "the trashed file is still there"
grep -q '^Path=.*%E6%8D%A8' "$trash/info/捨てる.txt.trashinfo" || zt_fail "no trash record of where it came from"

echo "PASS"
