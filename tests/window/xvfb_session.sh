# Sourced by the window tests: a virtual X server of their own, the window's
# process, and clean-up whatever way the test ends. Needs $work set.

fail() {
    echo "$(basename "$0" .sh): $*" >&2
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (make deps installs it)"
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
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb reported no display"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Waits for the window of the sparn started as $sparn_pid and focuses it; sets $window.
find_window() {
    window_log=$1
    window=$(timeout 15 xdotool search --sync --onlyvisible --name '^sparn' | head -n 1)
    [ -n "$window" ] || fail "the window did not appear: $(cat "$1")"
    xdotool windowfocus --sync "$window" || fail "cannot focus the window"
}

# Waits up to ten seconds for a file to appear, while the window runs.
wait_for_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && { sleep 0.2; return 0; }
        kill -0 "$sparn_pid" 2>/dev/null || fail "the window ended early, before $1"
        sleep 0.1
    done
    fail "no $1"
}

# Waits until the window's title matches the pattern.
wait_for_title() {
    for _ in $(seq 100); do
        xdotool getwindowname "$window" 2>/dev/null | grep -q -- "$1" && return 0
        sleep 0.1
    done
    fail "the title never showed '$1' (it is '$(xdotool getwindowname "$window")')"
}

# Waits for the window's process to end and checks its status.
wait_for_end() {
    local want=$1
    for _ in $(seq 100); do
        kill -0 "$sparn_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$sparn_pid" 2>/dev/null && fail "the window did not end"
    wait "$sparn_pid"
    local status=$?
    sparn_pid=""
    [ "$status" -eq "$want" ] || fail "the window ended with status $status, not $want: $(cat "${window_log:-/dev/null}")"
}

# The same picture but for the window's pHYs chunk: IHDR ends at byte 33, and
# the window's picture has its 21-byte pHYs chunk there.
same_picture() {
    cmp -s <(head -c 33 "$1"; tail -c +55 "$1") "$2"
}
