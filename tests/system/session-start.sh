#!/usr/bin/env bash
# How the program starts outside the plain case: with no display at all, on a
# display that is not there, with Qt's options and a session manager's
# -session, and restored while it already runs.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
zt_setup

needs='グラフィカルなセッション'
needs_en='needs a graphical session'

# start_without_display NAME ENV...: the resident program, started with the
# environment changes given, leaves with 1 and one line saying what it needs.
start_without_display() {
    local name=$1 out err status
    shift
    out=$ZT_ROOT/$name.out
    err=$ZT_ROOT/$name.err
    env "$@" timeout 20 "$ZENTALO_BIN" >"$out" 2>"$err"
    status=$?
    ((status == 1)) || zt_fail "$name: exit status $status, not 1; stderr: $(cat "$err")"
    [[ $(wc -l <"$err") -eq 1 ]] || zt_fail "$name: not one line on stderr: $(cat "$err")"
    grep -qF "$needs" "$err" && grep -qF "$needs_en" "$err" ||
        zt_fail "$name: the line does not say a graphical session is needed: $(cat "$err")"
    [[ ! -s $out ]] || zt_fail "$name: wrote to stdout: $(cat "$out")"
}

start_without_display no-display -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
start_without_display wayland-only -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0
# An X display that nobody serves: the message names it.
start_without_display absent-display -u QT_QPA_PLATFORM DISPLAY=:97
grep -qF ':97' "$ZT_ROOT/absent-display.err" || zt_fail "the display is not named: $(cat "$ZT_ROOT/absent-display.err")"
[[ ! -e $XDG_CONFIG_HOME/Windows_ZENTALO ]] || zt_fail "a start without a display created the settings folder"

# The subcommands need no display.
holidays=$(env -u DISPLAY "$ZENTALO_BIN" holidays 2027 2>&1) || zt_fail "holidays without a display failed: $holidays"
[[ $holidays == *$'2027-01-01\t元旦'* ]] || zt_fail "holidays without a display printed: $holidays"
version=$(env -u DISPLAY "$ZENTALO_BIN" -platform offscreen --version 2>&1)
[[ $version == 'Windows ZENTALO '* ]] || zt_fail "--version after a Qt option printed: $version"

# An option nobody knows is wrong usage.
"$ZENTALO_BIN" -bogus >/dev/null 2>"$ZT_ROOT/bogus.err"
status=$?
((status == 2)) || zt_fail "-bogus: exit status $status, not 2"
grep -qF '「-bogus」というオプションはありません。' "$ZT_ROOT/bogus.err" || zt_fail "-bogus said: $(cat "$ZT_ROOT/bogus.err")"

# Qt's options reach Qt: offscreen, with a session to restore, the program
# starts (and leaves after its first paint) without any display.
offscreen=$ZT_ROOT/offscreen
mkdir -p "$offscreen"/{config,data}
env -u DISPLAY XDG_CONFIG_HOME=$offscreen/config XDG_DATA_HOME=$offscreen/data ZENTALO_QUIT_AFTER_START=1 \
    timeout 30 "$ZENTALO_BIN" -session 1a2b3c_17 -platform offscreen >"$ZT_ROOT/offscreen.log" 2>&1
status=$?
((status == 0)) || zt_fail "-session with -platform offscreen: exit status $status: $(cat "$ZT_ROOT/offscreen.log")"
[[ -s $offscreen/config/Windows_ZENTALO/settings.sqlite3 ]] || zt_fail "the offscreen start wrote no settings"

# On the real display: a restored session starts as a normal start, and its
# windows carry the class the desktop entry names.
zt_start -session 1a2b3c_18
first=$ZT_PID
zt_wait_window "$first" '^Windows ZENTALO$'
class=$(xprop -id "$ZT_WINDOW" WM_CLASS)
[[ $class == 'WM_CLASS(STRING) = "zentalo", "Windows_ZENTALO"' ]] || zt_fail "WM_CLASS is $class"

# The session restores the program while it already runs (it was started
# from the autostart folder): the restored one leaves quietly, no box.
zt_start -session 1a2b3c_19
second=$ZT_PID
zt_wait_exit "$second" 15
[[ $ZT_STATUS == 0 ]] || zt_fail "the restored second start left with $ZT_STATUS"
[[ $(zt_log "$second") == *'already running'* ]] || zt_fail "the restored second start said: $(zt_log "$second")"
kill -0 "$first" 2>/dev/null || zt_fail "the first instance went away"

echo "PASS: no display, absent display, Qt options, -session, restored while running"
