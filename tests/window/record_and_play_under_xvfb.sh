#!/usr/bin/env bash
# Recording and playing key scripts in the real window on a virtual X server.
# A session typed with xdotool (load LANDRED, display it, a linear stretch with
# both limits moved, a snapshot, back to the menu, a snapshot) is recorded and
# replayed headless: the snapshots and the final screen must be the same, the
# dumps byte for byte and the pictures pixel for pixel. Then a script played in
# the window, paused and resumed on the way, must end where headless ends, and
# leave the keyboard to the user.
#
#   record_and_play_under_xvfb.sh SPARN DATA_DIR SAMPLES_DIR WORK_DIR
set -u

sparn=$1
data=$2
samples=$3
work=$4
. "$(dirname "$0")/xvfb_session.sh"
[ -x "$sparn" ] || fail "no sparn program at $sparn"

rm -rf "$work"
for run in window headless played replayed; do
    mkdir -p "$work/$run" || fail "cannot make $work/$run"
    cp "$samples"/*.* "$work/$run/" || fail "cannot copy the samples"
done
start_xvfb

# --- Recording ------------------------------------------------------------
(cd "$work/window" && exec "$sparn" --data "$data" --record session.keys) >"$work/window.log" 2>&1 &
sparn_pid=$!
find_window "$work/window.log"
wait_for_title "recording session.keys"

xdotool key space
xdotool key Return && xdotool type --delay 20 LANDRED && xdotool key Return Return
xdotool key Down Down Down Return
sleep 0.5
xdotool key space
# Modify LUT., Linear stretch., the left limit up, Caps Lock, the right limit down.
xdotool key Down Down Down Down Down Return Return
xdotool key --delay 10 $(for _ in $(seq 20); do printf 'Right '; done)
xdotool key Caps_Lock
xdotool key --delay 10 $(for _ in $(seq 30); do printf 'Left '; done)
xdotool key Caps_Lock Return n
sleep 0.5
xdotool key F12
wait_for_file "$work/window/sparn-0001.txt"
xdotool key space
xdotool key F12
wait_for_file "$work/window/sparn-0002.txt"
# Shift+F12 stops the recording; the Esc that ends the program is not in it.
xdotool key shift+F12
wait_for_title "recorded session.keys"
xdotool key Escape
wait_for_end 0

keys="$work/window/session.keys"
grep -q '^<Enter> LANDRED <Enter>  # Load image\.$' "$keys" || fail "the typed name is not a word of its own line: $(cat "$keys")"
grep -q '{caps}' "$keys" || fail "the lock toggle was not recorded: $(cat "$keys")"
grep -q 'Escape\|<Esc>$' "$keys" && fail "the key after the recording stopped was recorded: $(cat "$keys")"

# The window's F12 pictures are at the monitor's 4:3, so the replay's are too.
(cd "$work/headless" && "$sparn" --headless --keys "$keys" --data "$data" --dump end.txt --png end.png --png-shape 4:3)
status=$?
[ "$status" -eq 3 ] || fail "the headless replay ended with status $status, not 3 (the script used up)"
for shot in sparn-0001 sparn-0002; do
    cmp -s "$work/window/$shot.txt" "$work/headless/$shot.txt" ||
        fail "the replay's $shot.txt differs from the window's: $(diff "$work/window/$shot.txt" "$work/headless/$shot.txt" | head -5)"
    same_picture "$work/window/$shot.png" "$work/headless/$shot.png" ||
        fail "the replay's $shot.png differs from the window's"
done
cmp -s "$work/window/sparn-0002.txt" "$work/headless/end.txt" ||
    fail "the replay ends on another screen than the window showed when the recording stopped"
same_picture "$work/window/sparn-0002.png" "$work/headless/end.png" || fail "the replay's last picture differs"
# The stretched image, not the menu, is the first snapshot.
grep -q '^mode 16' "$work/window/sparn-0001.txt" || fail "the first snapshot is not the stretched image"

# The recording notes the shape of its screenshots: a replay without
# --png-shape writes them at the window's 4:3 too, and so does the window
# playing it in the very folder it was recorded in, over the screenshots.
grep -q '{png-shape:4:3} {snap:sparn-0001}' "$keys" || fail "the recording does not note its screenshots' shape: $(cat "$keys")"
mkdir -p "$work/noted" && cp "$samples"/*.* "$work/noted/" || fail "cannot make $work/noted"
(cd "$work/noted" && "$sparn" --headless --keys "$keys" --data "$data")
[ $? -eq 3 ] || fail "the replay without --png-shape did not use up its script"
for shot in sparn-0001 sparn-0002; do
    same_picture "$work/window/$shot.png" "$work/noted/$shot.png" ||
        fail "the replay without --png-shape wrote $shot.png at another shape than the window's"
done
for shot in sparn-0001 sparn-0002; do cp "$work/window/$shot.png" "$work/$shot.window.png"; done
(cd "$work/window" && exec "$sparn" --data "$data" --play session.keys --speed 100) >"$work/replay-window.log" 2>&1 &
sparn_pid=$!
find_window "$work/replay-window.log"
wait_for_title "the keyboard is yours"
for shot in sparn-0001 sparn-0002; do
    [ "$(od -An -tu1 -j16 -N8 "$work/window/$shot.png" | tr -s ' ')" = " 0 0 2 128 0 0 1 224" ] ||
        fail "the window's replay wrote $shot.png at another size than 640 x 480"
    same_picture "$work/$shot.window.png" "$work/window/$shot.png" ||
        fail "the window's replay changed the picture of $shot.png"
done
xdotool key Escape
wait_for_end 0

# --- Playing --------------------------------------------------------------
cat >"$work/play.keys" <<'KEYS'
<Space>                                   # past the title screen
<Enter> LANDRED <Enter> <Enter>           # Load image.
<Down> <Down> <Down> <Enter>              # Display image.
{snap:played}
KEYS
(cd "$work/replayed" && "$sparn" --headless --keys "$work/play.keys" --data "$data" --dump end.txt --png end.png)
[ $? -eq 3 ] || fail "the headless run of the played script did not use it up"

(cd "$work/played" && exec "$sparn" --data "$data" --play "$work/play.keys" --speed 4) >"$work/played.log" 2>&1 &
sparn_pid=$!
find_window "$work/played.log"
wait_for_title "playing play.keys line 2 of 4"
xdotool key Pause
wait_for_title "paused at play.keys"
# Paused, the window sleeps: over two seconds a clock tick or so, and no step.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$sparn_pid/stat"; }
before=$(cpu_ticks)
sleep 2
idle=$(($(cpu_ticks) - before))
[ "$idle" -le 5 ] || fail "the paused window used $idle clock ticks in two seconds"
[ -e "$work/played/played.txt" ] && fail "the script went on while paused"
# The user's keys do nothing while the script plays.
xdotool key Escape
xdotool key Pause
wait_for_file "$work/played/played.txt"
wait_for_title "the keyboard is yours"
cmp -s "$work/played/played.txt" "$work/replayed/played.txt" || fail "the played script's screen differs from headless"
cmp -s "$work/played/played.png" "$work/replayed/played.png" || fail "the played script's picture differs from headless"
cmp -s "$work/played/played.txt" "$work/replayed/end.txt" || fail "the played script does not end where headless ends"
# The keyboard is the user's: Space leaves the image, Esc in the main menu ends the program.
xdotool key space
sleep 0.3
xdotool key Escape
wait_for_end 0

echo "record_and_play_under_xvfb: recorded sessions replay headless to the same screens, and so do played scripts"
exit 0
