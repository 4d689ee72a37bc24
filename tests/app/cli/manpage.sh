#!/usr/bin/env bash
# manpage.sh ZENTALO PAGE: the manual page renders cleanly and names every
# command that `zentalo --help` names.
set -uo pipefail
zentalo=$1
page=$2

if ! command -v groff >/dev/null; then
    echo "SKIP: groff is not installed"
    exit 77
fi
[[ -s $page ]] || { echo "FAIL: no manual page at $page" >&2; exit 1; }

warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "FAIL: groff warns about $page:" >&2; echo "$warnings" >&2; exit 1; }

# -c: plain text, no overstriking for bold; lines of the terms are not wrapped.
text=$(groff -k -man -Tutf8 -P-cbou "$page" 2>/dev/null) || { echo "FAIL: groff failed" >&2; exit 1; }
status=0
while IFS= read -r line; do
    synopsis=${line#"  "}
    grep -qF -- "$synopsis" <<<"$text" || { echo "FAIL: the page lacks '$synopsis'" >&2; status=1; }
done < <(LANG=C.UTF-8 "$zentalo" --help | grep '^  zentalo ')
((status == 0)) && echo "PASS: the manual page renders cleanly and names every command"
exit $status
