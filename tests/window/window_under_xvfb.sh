#!/usr/bin/env bash
# The real window on a virtual X server: keys sent from outside, screenshots taken
# with the window's own shortcut, and each compared with the picture a headless
# run of the same keys gives.
#
#   window_under_xvfb.sh SPARN DATA_DIR WORK_DIR
set -u

sparn=$1
data=$2
work=$3

fail() {
    echo "window_under_xvfb: $*" >&2
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (make deps installs it)"
done
[ -x "$sparn" ] || fail "no sparn program at $sparn"

rm -rf "$work"
mkdir -p "$work/window" "$work/headless" "$work/no-data" || fail "cannot make $work"
# Both runs find the help file in their current directory and nothing in the
# data directory, so they start alike.
for run in window headless; do
    if [ -f "$data/sparn13.hlp" ]; then
        cp "$data/sparn13.hlp" "$work/$run/" || fail "cannot copy the help file"
    else
        head -c $((665 * 80)) /dev/zero | tr '\0' ' ' >"$work/$run/sparn13.hlp"
    fi
done

xvfb_pid=""
sparn_pid=""
cleanup() {
    [ -n "$sparn_pid" ] && kill "$sparn_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells its number through descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n 1 "$work/display")"

(cd "$work/window" && exec "$sparn" --data "$work/no-data") >"$work/window.log" 2>&1 &
sparn_pid=$!

window=$(timeout 15 xdotool search --sync --onlyvisible --name '^sparn' | head -n 1)
[ -n "$window" ] || fail "the window did not appear: $(cat "$work/window.log")"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# Waits for the window's screenshot NAME and compares it with the headless
# picture of the key script KEYS at the monitor's 4:3 shape: the same bytes but
# for the pHYs chunk.
check_screenshot() {
    local name=$1 keys=$2
    local shot="$work/window/$name"
    for _ in $(seq 100); do
        [ -s "$shot" ] && break
        kill -0 "$sparn_pid" 2>/dev/null || fail "the window ended early: $(cat "$work/window.log")"
        sleep 0.1
    done
    [ -s "$shot" ] || fail "no screenshot $name after F12"
    sleep 0.2  # the file is complete once written; give a slow disk a moment

    local headless="$work/headless/${name%.png}"
    printf '%s\n' "$keys" >"$headless.keys"
    (cd "$work/headless" && "$sparn" --headless --keys "$headless.keys" --png "$headless.png" --png-shape 4:3 \
        --data "$work/no-data")
    local status=$?
    [ "$status" -eq 3 ] || fail "the headless run of '$keys' ended with status $status, not 3"

    # IHDR ends at byte 33; the window's picture has its 21-byte pHYs chunk there:
    # square pixels, for the screen is already stretched to 640 x 480.
    local phys
    phys=$(od -An -tx1 -j33 -N17 "$shot" | tr -d ' \n')
    [ "$phys" = "0000000970485973000000010000000100" ] ||
        fail "$name has no pHYs chunk of 1:1 after its header (found $phys)"
    [ "$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ')" = " 0 0 2 128 0 0 1 224" ] ||
        fail "$name is not 640 x 480 pixels"
    if ! cmp -s <(head -c 33 "$shot"; tail -c +55 "$shot") "$headless.png"; then
        local detail=""
        if command -v compare >/dev/null; then
            detail=$(compare -metric AE "$shot" "$headless.png" "$work/${name%.png}-difference.png" 2>&1)
            detail=" ($detail pixels differ, see $work/${name%.png}-difference.png)"
        fi
        fail "$name differs from the headless picture of '$keys'$detail"
    fi
}

# The title screen, then the help page that H opens from it.
xdotool key F12
check_screenshot sparn-0001.png ""

# Waiting on the title screen (nothing blinks there) the process sleeps: over two
# seconds it may use a clock tick or so, never a busy loop's two hundred.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$sparn_pid/stat"; }
before=$(cpu_ticks)
sleep 2
idle=$(($(cpu_ticks) - before))
[ "$idle" -le 5 ] || fail "the idle window used $idle clock ticks in two seconds"
xdotool key h F12
check_screenshot sparn-0002.png "h"

# Esc leaves the help page, Esc in the main menu ends the program with status 0.
xdotool key Escape
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$sparn_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$sparn_pid" 2>/dev/null && fail "the window did not end after Esc in the main menu"
wait "$sparn_pid"
status=$?
sparn_pid=""
[ "$status" -eq 0 ] || fail "the window ended with status $status, not 0: $(cat "$work/window.log")"

echo "window_under_xvfb: the window's screenshots match the headless pictures"
exit 0
