#!/usr/bin/env bash
# Makes the README's pictures: the real program on a virtual X display with a
# window manager, a store seeded with a month of runs, the clock with its
# menu, the status view and the graphs. Needs the test packages
# (scripts/install-deps.sh test) and a built program.
#
#   scripts/tour-pictures.sh [ZENTALO] [OUTDIR]
# (defaults: build-test/src/app/zentalo, docs/)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
zentalo=$(realpath "${1:-build-test/src/app/zentalo}")
out=$(realpath "${2:-docs}")

if [[ -z ${ZENTALO_TOUR_DISPLAY:-} ]]; then
    export ZENTALO_TOUR_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
        bash scripts/with-desktop.sh bash "$0" "$zentalo" "$out"
fi

root=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$root"' EXIT
export XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data HOME=$root/home
export XDG_RUNTIME_DIR=$root/runtime LANG=ja_JP.UTF-8
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"

set_value() { "$zentalo" settings set "$@" >/dev/null; }

# A month of working days: a start around nine, an end in the evening, the
# newest run first. Dates are OLE days (1899-12-30 is day 0).
now=$(date +%s)
today=$(((now / 86400) + 25569))
python3 - "$today" >"$root/seed" <<'PY'
import random, sys
random.seed(7)
today = int(sys.argv[1])
runs, day = [], today - 1
while len(runs) < 35:
    if (day + 6) % 7 not in (0, 1):  # OLE day 0 was a Saturday
        start = day + (8.5 + random.random() * 2) / 24
        end = start + (6 + random.random() * 6) / 24
        runs.append((start, end))
    day -= 1
for k, (start, end) in enumerate(runs, 1):
    print(f"PastDate Past{k} {end - start:.10f}")
    print(f"PastDate Past_KidouTime{k} {start:.10f}")
    print(f"PastDate Past_KidouEndTime{k} {end:.10f}")
total = sum(e - s for s, e in runs)
print(f"Data KIDOU_Average {total * 6:.10f}")
print(f"Data KIDOU_AverageDivideTime {35 * 6}")
print(f"Data KIDOU_AverageStartDay {today - 400}")
print(f"Data KIDOU_MostLongTime {max(e - s for s, e in runs):.10f}")
print(f"Data KIDOU_DataKeepDay {runs[0][1]:.10f}")
print(f"Settings KIDOU_LastTime1 {runs[0][0]:.10f}")
print(f"Settings KIDOU_EndTime {runs[0][1]:.10f}")
PY
while read -r section key value; do set_value "$section" "$key" "$value"; done <"$root/seed"
# Thirteen months of totals, in days.
for back in $(seq 0 12); do
    month=$(date -d "$(date +%Y-%m-15) -$back month" +%Y_%-m)
    set_value Data "$month" "$(python3 -c "import random; random.seed($back); print(round((120 + random.random() * 140) / 24, 6))")"
done
# Where the windows open (twips: 15 a pixel).
set_value Settings KIDOU_Left 900
set_value Settings KIDOU_Top 900
set_value Settings KIDOU_Data_Left 9900
set_value Settings KIDOU_Data_Top 450
set_value Settings KIDOU_Past35Graph_Left 600
set_value Settings KIDOU_Past35Graph_Top 4950
set_value Settings KIDOU_Past35Graph_Lebel 4
# The advice on the recently-used list was read and declined.
set_value Settings UseFailKeikoku 1
# A desktop behind the windows: a picture filling the screen, below them.
convert -size 1280x800 gradient:'#4a7fb0-#1d3b5c' "$root/desktop.png"
display -backdrop -borderwidth 0 -geometry +0+0 "$root/desktop.png" &
for _ in $(seq 50); do wmctrl -r Backdrop -b add,fullscreen,below 2>/dev/null && break; sleep 0.1; done
sleep 0.5

"$zentalo" >"$root/zentalo.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    clock=$(xdotool search --onlyvisible --pid "$pid" --name '^Windows ZENTALO$' 2>/dev/null | head -1) && [[ -n $clock ]] && break
    sleep 0.1
done
[[ -n ${clock:-} ]] || { cat "$root/zentalo.log"; exit 1; }
sleep 1

# menu KEYS...: opens the clock's menu and walks it with the keys given.
menu() {
    xdotool mousemove --window "$clock" 150 47 click 3
    sleep 0.6
    xdotool key --delay 120 "$@"
    sleep 0.8
}
shot() { import -window root "$out/$1"; }

# The status view, then the graph of the last 35 runs.
menu Down Return
menu Down Down Down Down Right Down Return
# The clock's menu open on the graphs.
menu Down Down Down Down Right
shot tour.png
xdotool key Escape Escape
