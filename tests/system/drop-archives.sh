#!/usr/bin/env bash
# Archives dropped on the real resident window through the X drag-and-drop
# protocol: the right button unpacks an LZH archive (with a Japanese folder
# and a name with a blank) onto the desktop, the left one packs a folder and
# a file there into a new LZH archive in a dated folder, subfolders too when
# the question about them is answered Yes; each tells where the
# result went instead of opening a file manager, and what was packed lists
# and tests sound.
source "$(dirname "${BASH_SOURCE[0]}")/drop-lib.sh"

src=$ZT_ROOT/home/from
mkdir -p "$src/フォルダ/下"
printf '報告の中身\n' >"$src/報告 書.txt"
printf 'deep\n' >"$src/フォルダ/下/深い.txt"
set_key Settings UseFailKeikoku 1 # no advice box in the way
desktop=$ZT_ROOT/home/Desktop
mkdir -p "$desktop"
set_key Settings DESKTOP "$desktop"
for kv in "Function Thawing" "Thawing_Op1 0" "Thawing_Op2 1" "Thawing_Op3 1" "Thawing_Check1 0" "Thawing_Check2 0"; do
    set_key RightButton "${kv%% *}" "${kv#* }"
done
for kv in "Function Compress" "Compress_Op3 1" "Compress_Op4 1" "Compress_Check1 0" "Compress_Check2 0" "Compress_Check3 0"; do
    set_key LeftButton "${kv%% *}" "${kv#* }"
done
"$ZENTALO_BIN" lha a "$ZT_ROOT/home/報告.lzh" "$src/フォルダ" "$src/報告 書.txt" >/dev/null ||
    zt_fail "lha a failed"
start_resident
drop $right_x $mid_y "$(uri "$ZT_ROOT/home/報告.lzh")"
[[ $drop_status == 0 ]] || zt_fail "the right button did not take the archive: $drop_status"
# The message comes once the files are there; the progress window (titled
# otherwise) may show before it.
wait_for same "$src/フォルダ/下/深い.txt" "$desktop/報告/フォルダ/下/深い.txt" ||
    zt_fail "the archive was not unpacked"
sleep 0.5
answer_box '^Windows ZENTALO＿解凍$'
same "$src/報告 書.txt" "$desktop/報告/報告 書.txt" || zt_fail "the archive's file was not unpacked"
drop $left_x $mid_y "$(uri "$src/フォルダ")" "$(uri "$src/報告 書.txt")"
[[ $drop_status == 0 ]] || zt_fail "the left button did not take the drop: $drop_status"
# The folder has a subfolder: the question about it, answered Yes.
answer_box '^Windows ZENTALO$'
# The archive appears whole, at the end, before the message.
packed_now() { packed=$(find "$desktop" -name NEWFILE.LZH | head -1) && [[ -n $packed ]]; }
wait_for packed_now || zt_fail "no NEWFILE.LZH on the desktop"
sleep 0.5
answer_box '^Windows ZENTALO＿圧縮$'

listing=$("$ZENTALO_BIN" lha l "$packed") || zt_fail "the new archive does not list"
grep -q $'^報告 書.txt\t16\t' <<<"$listing" || zt_fail "the file is not in the archive: $listing"
grep -q '^フォルダ/下/深い.txt' <<<"$listing" || zt_fail "the folder is not in the archive: $listing"
"$ZENTALO_BIN" lha t "$packed" >/dev/null || zt_fail "the new archive does not test sound"
echo "PASS"
