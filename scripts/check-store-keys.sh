#!/usr/bin/env bash
# Fails when a name of the store is written out anywhere but its table: the
# sections and shared keys in src/base/StoreKeys.h, each subsystem's keys in
# its *Keys.h. A text defined in two tables, a table's text quoted in another
# source, or a "KIDOU_..." literal outside the tables is named with its line.
# Run by the test suite. Whole-line comments are not looked at, nor a line
# marked "// not a store name" (a text that only happens to read like one).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t tables < <(find src -name '*Keys.h' | sort)
if ((${#tables[@]} == 0)); then
    echo "check-store-keys: no key tables under src" >&2
    exit 1
fi

# Every quoted text of the tables, as it would be quoted elsewhere.
texts=$(grep -hv '^[[:space:]]*//' "${tables[@]}" | grep -o '"[^"]*"' | grep -v '^"[^"]*\.h"$' || true)
status=0
twice=$(sort <<<"$texts" | uniq -d)
if [[ -n $twice ]]; then
    echo "check-store-keys: defined in more than one place in the tables:" >&2
    printf '  %s\n' $twice >&2
    status=1
fi

mapfile -d '' sources < <(find src \( -name '*.cpp' -o -name '*.h' \) ! -name '*Keys.h' -print0 | sort -z)
found=$( { grep -nF -f <(sort -u <<<"$texts") "${sources[@]}" || true
           grep -n '"KIDOU_' "${sources[@]}" || true; } |
    grep -v '^[^:]*:[0-9]*:[[:space:]]*//' | grep -vF '// not a store name' | sort -u || true)
if [[ -n $found ]]; then
    echo "check-store-keys: store names written outside their table; use the table's constant:" >&2
    printf '%s\n' "$found" | sed 's/^/  /' >&2
    status=1
fi
((status == 0)) && echo "check-store-keys: $(sort -u <<<"$texts" | wc -l) names in ${#tables[@]} tables, none written twice"
exit $status
