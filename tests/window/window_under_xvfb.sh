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

. "$(dirname "$0")/xvfb_session.sh"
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

start_xvfb

(cd "$work/window" && exec "$sparn" --data "$work/no-data") >"$work/window.log" 2>&1 &
sparn_pid=$!

find_window "$work/window.log"

# Waits for the window's screenshot NAME and compares it with the headless
# picture of the key script KEYS at the monitor's 4:3 shape: the same bytes but
# for the pHYs chunk.
check_screenshot() {
    local name=$1 keys=$2
    local shot="$work/window/$name"
    wait_for_file "$shot"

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
    if ! same_picture "$shot" "$headless.png"; then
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
wait_for_end 0

echo "window_under_xvfb: the window's screenshots match the headless pictures"
exit 0
