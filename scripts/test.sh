#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors into
# build-test/ and runs every test. Without an X display, or on CI, the tests
# get their own X server with a window manager and a tray.
#
#   scripts/test.sh                      the whole suite
#   ZENTALO_SANITIZE=1 scripts/test.sh   the same with ASan/UBSan, in build-test-sanitize/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh test

build="build-test"
options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTALO_WERROR=ON)
if [[ ${ZENTALO_SANITIZE:-0} =~ ^(1|ON|on|true|yes)$ ]]; then
    # A build of its own, so switching between the two does not rebuild all.
    build="build-test-sanitize"
    options+=(-DZENTALO_SANITIZE=ON)
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
    # Leaks inside system libraries (libdbus, fontconfig, ...) are theirs to
    # keep; the program's own allocations are still checked.
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}
fi
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" --parallel "$(nproc)"

tests=(ctest --test-dir "$build" --output-on-failure -j2)
if [[ -z ${DISPLAY:-} || -n ${CI:-} ]]; then
    xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash scripts/with-desktop.sh "${tests[@]}"
else
    "${tests[@]}"
fi
