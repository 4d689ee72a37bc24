#!/usr/bin/env bash
# Real drops on a real X display: the drag source (xdnd-drop) drops URI lists
# into a small Qt window (drop-target) that takes them on its left half only.
# Checks that what the window got is byte for byte what was dropped, that a
# drop on the half that takes none is turned down, and that a list of
# 200000 files (tens of MB, sent in pieces) arrives whole, with the time it
# took. The system tests of the program itself drop files the same way.
set -uo pipefail

if [[ -z ${DISPLAY:-} ]]; then
    echo "SKIP: no X display; scripts/test.sh runs this under xvfb-run"
    exit 77
fi
for helper in ZENTALO_XDND_DROP ZENTALO_DROP_TARGET; do
    [[ -x ${!helper:-} ]] || {
        echo "FAIL: $helper does not name the helper: '${!helper:-}'" >&2
        exit 1
    }
done
base=${ZENTALO_TEST_TMP:-${TMPDIR:-/tmp}}
mkdir -p "$base"
root=$(mktemp -d "$base/xdnd.XXXXXX")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$root/runtime
mkdir -m 0700 "$root/runtime"
target_pid=
failed=0

cleanup() {
    if [[ -n $target_pid ]]; then
        kill "$target_pid" 2>/dev/null
        wait "$target_pid" 2>/dev/null
    fi
    if ((failed)); then
        echo "kept: $root" >&2
    else
        rm -rf "$root"
    fi
}
trap cleanup EXIT

fail() {
    failed=1
    echo "FAIL: $*" >&2
    echo "--- drop target: stdout" >&2
    cat "$root/target.out" >&2
    echo "--- stderr" >&2
    cat "$root/target.err" >&2
    echo "--- xdnd-drop: stderr of the last drop" >&2
    cat "$root/drop.err" >&2
    exit 1
}

# drop [OPTIONS] X Y [URI...]: runs the drag source; its output in $out, its
# exit status in $status.
drop() {
    out=$("$ZENTALO_XDND_DROP" "$@" 2>"$root/drop.err")
    status=$?
}

# expect_drop FILE ACTION: the last drop the window reported is exactly the
# lines of FILE, each ended with CR LF, with that action.
expect_drop() {
    local file=$1 action=$2 bytes lines sum first last report
    bytes=$(sed 's/$/\r/' "$file" | wc -c)
    sum=$(sed 's/$/\r/' "$file" | sha256sum | cut -d' ' -f1)
    lines=$(wc -l <"$file")
    first=$(head -n 1 "$file")
    last=$(tail -n 1 "$file")
    report=$(grep -A2 '^drop ' "$root/target.out" | tail -n 3)
    [[ $report == "drop bytes=$bytes lines=$lines action=$action sha256=$sum
first $first
last $last" ]] || fail "the window did not get the list of $file ($lines lines, $bytes bytes, $action); it reported:
$report"
}

"$ZENTALO_DROP_TARGET" >"$root/target.out" 2>"$root/target.err" &
target_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$target_pid" --name '^drop target$' |
    head -n 1)
[[ -n $window ]] || fail "no window titled 'drop target' within 15 s"
eval "$(xdotool getwindowgeometry --shell "$window")"
left_x=$((X + WIDTH / 4))
right_x=$((X + WIDTH * 3 / 4))
middle_y=$((Y + HEIGHT / 2))
: >"$root/drop.err"

# Two files with Japanese names (日本語の名前.txt, and 写真 2026/海.jpg in a
# folder with a space), percent-encoded as file managers send them.
cat >"$root/two" <<'EOF'
file:///tmp/%E6%97%A5%E6%9C%AC%E8%AA%9E%E3%81%AE%E5%90%8D%E5%89%8D.txt
file:///tmp/%E5%86%99%E7%9C%9F%202026/%E6%B5%B7.jpg
EOF
mapfile -t two <"$root/two"
drop "$left_x" "$middle_y" "${two[@]}"
[[ $status == 0 && $out == "accepted XdndActionCopy" ]] ||
    fail "a drop on the left half gave '$out' (exit $status), not an accepted copy"
expect_drop "$root/two" copy
drop --action move "$left_x" "$middle_y" "${two[@]}"
[[ $status == 0 && $out == "accepted XdndActionMove" ]] ||
    fail "a move on the left half gave '$out' (exit $status), not an accepted move"
expect_drop "$root/two" move

# The right half takes no drops: turned down, and nothing reaches the window.
drops_before=$(grep -c '^drop ' "$root/target.out")
drop "$right_x" "$middle_y" "${two[0]}"
[[ $status == 3 && $out == "refused" ]] ||
    fail "a drop on the right half gave '$out' (exit $status), not refused (3)"
sleep 0.3
[[ $(grep -c '^drop ' "$root/target.out") == "$drops_before" ]] ||
    fail "the window reported a drop on the half that takes none"

# 200000 files, more than one X request holds: the list goes in pieces
# (INCR) and arrives whole and in order.
awk 'BEGIN { for (i = 1; i <= 200000; i++)
    printf "file:///home/user/%%E5%%86%%99%%E7%%9C%%9F/%%E6%%97%%85%%E8%%A1%%8C%%202026/IMG_%06d%%20%%E6%%B5%%B7.jpg\n", i }' \
    >"$root/many"
started=$(date +%s%N)
drop --timeout 60 --uri-file "$root/many" "$left_x" "$middle_y"
took_ms=$((($(date +%s%N) - started) / 1000000))
[[ $status == 0 && $out == "accepted XdndActionCopy" ]] ||
    fail "the drop of 200000 files gave '$out' (exit $status)"
grep -q 'INCR chunks' "$root/drop.err" ||
    fail "the list of 200000 files was not sent in pieces: $(cat "$root/drop.err")"
expect_drop "$root/many" copy
echo "200000 files ($(wc -c <"$root/many") bytes) dropped in $took_ms ms end to end: $(cat "$root/drop.err")"

echo "PASS: dropped lists arrive byte for byte (copy and move, 200000 files in pieces); the half that takes no drops turns them down"
