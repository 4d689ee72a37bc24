#!/usr/bin/env bash
# Installs what is missing, builds Windows ZENTALO (Release) into build/,
# installs it into a prefix you own and starts it detached from the terminal,
# so closing the terminal does not end the run.
#
#   scripts/run.sh                        install into ~/.local and start
#   PREFIX=/usr/local scripts/run.sh      install there (with sudo when needed)
#   scripts/run.sh settings list          install, then run a subcommand here
#
# Run it as yourself, not with sudo: it asks for sudo only to install
# packages (and to write a prefix you do not own).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

prefix=${PREFIX:-$HOME/.local}

bash scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTALO_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build build --parallel "$(nproc)"
if mkdir -p "$prefix" 2>/dev/null && [[ -w $prefix ]]; then
    cmake --install build --prefix "$prefix" >/dev/null
else
    sudo cmake --install build --prefix "$prefix" >/dev/null
fi
program=$prefix/bin/zentalo

# A subcommand runs here, in the foreground.
if (($#)); then
    exec "$program" "$@"
fi

config=${XDG_CONFIG_HOME:-$HOME/.config}
data=${XDG_DATA_HOME:-$HOME/.local/share}

# One clock per user: a running one holds the store's lock file, whose first
# line is its process id.
lock=$config/Windows_ZENTALO/Windows_ZENTALO.lock
if [[ -r $lock ]]; then
    running=$(head -n 1 "$lock")
    if [[ $running =~ ^[0-9]+$ ]] && [[ $(cat "/proc/$running/comm" 2>/dev/null) == zentalo ]]; then
        echo "Windows ZENTALO is already running (pid $running); installed under $prefix."
        echo "To run the version just installed, choose 終了 in the clock's menu and run this again."
        exit 0
    fi
fi

# What the program says goes to a log: there is no terminal to read it from.
state=${XDG_STATE_HOME:-$HOME/.local/state}/Windows_ZENTALO
mkdir -p -m 0700 "$state"
log=$state/zentalo.log
# A new session of its own: no terminal, no hang-up when the terminal closes.
setsid "$program" </dev/null >"$log" 2>&1 &
pid=$!
# A start that fails (no display, a store that cannot be used) ends at once.
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    echo "Windows ZENTALO did not start (exit status $status):" >&2
    cat "$log" >&2
    exit "$status"
fi

cat <<MESSAGE

Windows ZENTALO is running (pid $pid), installed under $prefix.
  Menu entry:      Windows ZENTALO (Utility / アクセサリ)
  Stop it:         right-click the clock, 終了 (the run is saved),
                   or: kill $pid
  Start at login:  $program autostart on     (off to undo, status to see)
  Your data:       settings $config/Windows_ZENTALO/settings.sqlite3
                   records  $data/Windows_ZENTALO/
  Its messages:    $log
  Manual:          man zentalo
MESSAGE
case ":$PATH:" in
*":$prefix/bin:"*) ;;
*) echo "  Note: $prefix/bin is not on your PATH; call $program by its full name." ;;
esac
