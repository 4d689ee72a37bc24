# Helpers for the install tests. Source it from a test script, then:
#
#   zi_setup                a private folder in ZI_ROOT, removed on exit unless
#                           the test failed or ZI_KEEP=1
#   zi_expected             the expected files, "PATH MODE" a line
#   zi_fail MESSAGE         notes a failure; the test fails at its end
#   zi_skip MESSAGE         skips the test (exit 77)
#   zi_finish               ends the test, failed or passed
# shellcheck shell=bash

set -uo pipefail

ZI_ROOT=
ZI_FAILED=0
ZI_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

zi_setup() {
    local var
    for var in ZENTALO_BUILD_DIR ZENTALO_APP_ID CMAKE_COMMAND; do
        if [[ -z ${!var:-} ]]; then
            echo "FAIL: $var is not set; run this through ctest" >&2
            exit 1
        fi
    done
    local base=${ZENTALO_TEST_TMP:-${TMPDIR:-/tmp}}
    mkdir -p "$base"
    ZI_ROOT=$(mktemp -d "$base/install.XXXXXX")
    trap zi_cleanup EXIT
}

zi_cleanup() {
    if ((ZI_FAILED)) || [[ ${ZI_KEEP:-0} == 1 ]]; then
        echo "kept for a look: $ZI_ROOT"
    else
        rm -rf "$ZI_ROOT"
    fi
}

zi_expected() {
    sed -e 's/#.*//' -e "s/{app_id}/$ZENTALO_APP_ID/" "$ZI_HERE/expected-files.txt" | awk 'NF == 2 {print $1, $2}'
}

zi_fail() {
    echo "FAIL: $*" >&2
    ZI_FAILED=1
}

zi_skip() {
    echo "SKIP: $*"
    exit 77
}

zi_finish() {
    if ((ZI_FAILED)); then
        exit 1
    fi
    echo "PASS"
    exit 0
}

# zi_same_files WHAT ACTUAL_LIST: compares sorted lists of relative paths
# against the expected ones, naming what is missing and what is extra.
zi_same_files() {
    local what=$1 actual=$2
    local missing extra
    missing=$(comm -23 <(zi_expected | cut -d' ' -f1 | sort) <(sort "$actual"))
    extra=$(comm -13 <(zi_expected | cut -d' ' -f1 | sort) <(sort "$actual"))
    [[ -z $missing ]] || zi_fail "$what lacks:"$'\n'"$missing"
    [[ -z $extra ]] || zi_fail "$what has files no one expects:"$'\n'"$extra"
}
