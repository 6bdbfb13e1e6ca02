#!/usr/bin/env bash
# The real window on a virtual X server (no graphics card: whatever drawing SDL
# does runs on the processor): keys sent with xdotool at a typist's pace, the
# processor time of every thread of sparn per key, and the time from each key
# event to the end of the present that shows it (median, 99th percentile).
# Two screens: moves in the main menu (text) and cursor moves over the
# displayed 512 x 256 sample image (graphics). Not a test: it only shows the
# figures.
# usage: window_bench.sh BUILD_DIR [KEYS]
set -euo pipefail
build=$(cd "$1" && pwd)
keys=${2:-400}
sparn="$build/src/sparn"
work="$build/bench/window"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "window bench: $tool is missing (xvfb, xdotool)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/run"
cp "$build"/samples/*.* "$work/run/"

xvfb_pid=""
sparn_pid=""
cleanup() {
    [ -n "$sparn_pid" ] && kill "$sparn_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT

# 1600 x 1200 leaves room for the window at twice the 640 x 480 picture: 1280 x 960.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "window bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

log="$work/presents.log"
: >"$log"
(cd "$work/run" && SPARN_PRESENT_LOG="$log" exec "$sparn" --data "$build/data") >"$work/sparn.log" 2>&1 &
sparn_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^sparn' | head -n 1)
[ -n "$window" ] || { echo "window bench: the window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
lines() { wc -l <"$log"; }
# Waits until every key sent has been presented (or five seconds pass).
settle() {
    local want=$1
    for _ in $(seq 50); do
        [ "$(lines)" -ge "$want" ] && break
        sleep 0.1
    done
    sleep 0.3
}

# One burst of KEYS keys alternating between two, 20 ms apart; prints a row.
burst() {
    local label=$1 a=$2 b=$3
    settle "$(lines)"
    local first=$(($(lines) + 1))
    local sparn_before xvfb_before
    sparn_before=$(ticks "$sparn_pid")
    xvfb_before=$(ticks "$xvfb_pid")
    local sequence=()
    for ((i = 0; i < keys; i += 2)); do sequence+=("$a" "$b"); done
    xdotool key --delay 20 "${sequence[@]}"
    settle $((first - 1 + keys))
    local sparn_ticks=$(($(ticks "$sparn_pid") - sparn_before))
    local xvfb_ticks=$(($(ticks "$xvfb_pid") - xvfb_before))
    tail -n +"$first" "$log" | sort -n | awk -v label="$label" -v keys="$keys" -v hz="$hz" \
        -v st="$sparn_ticks" -v xt="$xvfb_ticks" '
        { t[NR] = $1 }
        END {
            p50 = t[int((NR + 1) / 2)]; p99 = t[int(NR * 0.99 + 0.999)]
            printf "%-13s %6.2f ms   %6.2f ms   %7.2f ms %7.2f ms   %d of %d\n", label,
                   st * 1000 / hz / keys, xt * 1000 / hz / keys, p50 / 1000, p99 / 1000, NR, keys
        }'
}

echo "window bench: $keys keys a burst, 20 ms apart, window $(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')"
echo "              sparn CPU   X server CPU   key to present     presents"
echo "              per key     per key        median   99th"
xdotool key space
burst "menu move" Down Up
# Load the red band and display it, then the cursor over it.
xdotool key Return && sleep 0.3
xdotool type --delay 30 LANDRED && xdotool key Return && sleep 0.3 && xdotool key Return && sleep 1
xdotool key Down Down Down Return && sleep 1 && xdotool key space && sleep 0.5
xdotool key Down Down Down Right Return && sleep 1
burst "cursor move" Right Left
