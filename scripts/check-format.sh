#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from what the project's
# .clang-format gives, and names the files. Run by the test suite, so the
# formatting holds by itself; `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is not installed" >&2
    exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # A source tree without git (an unpacked archive) has nothing to compare.
    echo "check-format: not a git work tree; nothing checked"
    exit 0
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
# One clang-format for all files; its warnings name the files that differ.
mapfile -t bad < <(clang-format --dry-run "${files[@]}" 2>&1 |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if ((${#bad[@]})); then
    echo "check-format: ${#bad[@]} file(s) differ from .clang-format; run clang-format -i on:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
