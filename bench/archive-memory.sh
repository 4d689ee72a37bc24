#!/usr/bin/env bash
# Peak resident memory and wall time of packing and unpacking one large
# file: `zentalo lha a` with lh5 and lh7 and `zentalo lha x` of both
# archives, with `lhasa x` beside them. The input (1 GiB by default) mixes
# text that packs well (the files of /usr/share/common-licenses and
# /usr/share/doc/*/copyright in sorted order, repeated) with random blocks
# that do not, so both the packing and the stored paths are walked. The
# packer and the extractor stream, so their memory should stay far below
# the file's size whatever that is.
#
#   bench/archive-memory.sh BUILD_DIR [SIZE_MIB]
set -euo pipefail
build=${1:?usage: bench/archive-memory.sh BUILD_DIR [SIZE_MIB]}
size_mib=${2:-1024}
zentalo=$(realpath "$build/src/app/zentalo")
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d /var/tmp/zentalo-archive-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 10 MiB of text, then pieces of it and 1 MiB random blocks in turn.
{ cat /usr/share/common-licenses/*
  for f in /usr/share/doc/*/copyright; do cat "$f"; done; } 2>/dev/null \
    | head -c $((10 * 1024 * 1024)) > corpus.txt || true
{ while :; do cat corpus.txt && head -c $((1024 * 1024)) /dev/urandom || break; done; } 2>/dev/null \
    | head -c $((size_mib * 1024 * 1024)) > big.bin || true
rm corpus.txt
echo "input: $(stat -c %s big.bin) bytes"

printf '| step | max RSS (MiB) | wall (s) | result |\n|---|---|---|---|\n'
# run LABEL CHECK COMMAND...: times COMMAND, then runs CHECK for the result.
run() {
    local label=$1 check=$2
    shift 2
    local status=0
    /usr/bin/time -v -o time.txt "$@" >/dev/null 2>err.txt || status=$?
    local rss wall
    rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' time.txt)
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' time.txt \
        | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }')
    local result="exit $status"
    [ "$status" = 0 ] && result=$(eval "$check")
    printf '| %s | %s | %s | %s |\n' "$label" "$rss" "$wall" "$result"
}
same() { cmp -s big.bin "$1" && echo same || echo DIFFERENT; }

for m in lh5 lh7; do
    run "zentalo lha a -m $m" "echo \$(stat -c %s $m.lzh) bytes" "$zentalo" lha a -m $m $m.lzh big.bin
done
for m in lh5 lh7; do
    rm -rf out && mkdir out
    run "zentalo lha x ($m)" "same out/big.bin" "$zentalo" lha x $m.lzh out
    if command -v lhasa >/dev/null; then
        rm -rf out && mkdir out
        run "lhasa x ($m)" "same out/big.bin" sh -c "cd out && exec lhasa x ../$m.lzh"
    fi
done
rm -rf out
