#!/usr/bin/env bash
# A recording onto a disk that fills up, in the real window on a virtual X
# server: a tiny tmpfs where the test may mount one, a file-size limit
# otherwise. The window says at once, on standard error and in its title, that
# the recording stopped; the file keeps whole lines only and replays; and the
# session goes on.
#
#   record_full_disk_under_xvfb.sh SPARN DATA_DIR WORK_DIR
set -u

sparn=$1
data=$2
work=$3
. "$(dirname "$0")/xvfb_session.sh"
[ -x "$sparn" ] || fail "no sparn program at $sparn"

rm -rf "$work"
mkdir -p "$work/disk" || fail "cannot make $work/disk"
mounted=""
limit=""
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=4k tmpfs "$work/disk" 2>/dev/null; then
    mounted="$work/disk"
    how="a 4 KiB tmpfs"
else
    # ulimit -f counts blocks of 1,024 bytes.
    limit=2
    how="a file-size limit of 2 KiB"
fi
unmount() { [ -n "$mounted" ] && umount "$mounted"; }
trap 'cleanup; unmount' EXIT
start_xvfb

(cd "$work" && { [ -z "$limit" ] || ulimit -f "$limit"; } && exec "$sparn" --data "$data" --record disk/full.keys) \
    >"$work/window.log" 2>&1 &
sparn_pid=$!
find_window "$work/window.log"
wait_for_title "recording disk/full.keys"

# The highlight moved up and down the main menu, then the help page and Esc:
# a line of about 200 bytes and a short one each time, until the disk is full.
xdotool key space
moves=$(for _ in $(seq 20); do printf 'Down Up '; done)
for _ in $(seq 30); do
    # shellcheck disable=SC2086
    xdotool key --delay 2 $moves h Escape
done
wait_for_title "recording stopped: cannot write disk/full.keys"
title=$(xdotool getwindowname "$window")
grep -q "sparn: cannot write disk/full.keys" "$work/window.log" ||
    fail "standard error does not say that the recording stopped: $(cat "$work/window.log")"
kill -0 "$sparn_pid" 2>/dev/null || fail "the session ended with the recording"

keys="$work/disk/full.keys"
[ -s "$keys" ] || fail "the recording kept nothing"
[ "$(tail -c 1 "$keys" | od -An -c | tr -d ' ')" = '\n' ] || fail "the recording ends inside a line: $(tail -c 40 "$keys")"
mkdir -p "$work/replay"
(cd "$work/replay" && "$sparn" --headless --keys "$keys" --data "$data" >"$work/replay.log" 2>&1)
status=$?
[ "$status" -eq 3 ] || fail "the kept recording does not replay (status $status): $(cat "$work/replay.log")"

# The session goes on: Esc in the main menu ends it.
xdotool key Escape
wait_for_end 0

# A recording whose very first line finds the disk full: the window opens all
# the same, says why nothing is recorded, and the session goes on.
(cd "$work" && { [ -z "$limit" ] || ulimit -f 0; } && exec "$sparn" --data "$data" --record disk/none.keys) \
    >"$work/window2.log" 2>&1 &
sparn_pid=$!
find_window "$work/window2.log"
wait_for_title "recording stopped: cannot write disk/none.keys"
[ ! -s "$work/disk/none.keys" ] || fail "the recording that could not begin kept a part of a line"
xdotool key space Escape
wait_for_end 0

echo "record_full_disk_under_xvfb: onto $how, the recording stopped after $(wc -l <"$keys") whole lines, said so, and the session went on; the title was: $title"
exit 0
