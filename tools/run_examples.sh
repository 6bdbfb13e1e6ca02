#!/usr/bin/env bash
# Runs the lab exercises of examples/ headless on the built sample scenes and
# leaves their pictures in OUT_DIR: each script in a folder of its own with a
# fresh copy of the samples, its {snap} pictures copied out when it is done.
# usage: run_examples.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
examples=$(cd "$(dirname "$0")/../examples" && pwd)
mkdir -p "$out"
status=0
for script in "$examples"/*.keys; do
    name=$(basename "$script" .keys)
    work="$out/work/$name"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$build"/samples/*.* "$work"/
    ended=0
    # Pictures for people: at the 4:3 shape of the monitor.
    (cd "$work" && "$build/src/sparn" --headless --keys "$script" --dump end.txt --png-shape 4:3 --data "$build/data") ||
        ended=$?
    # 0: the script ended the program with Esc in the main menu.
    if [ "$ended" -ne 0 ]; then
        echo "examples: $name ended with status $ended; its last screen is $work/end.txt" >&2
        status=1
        continue
    fi
    pictures=$(cd "$work" && ls ./*.png 2>/dev/null || true)
    [ -n "$pictures" ] || { echo "examples: $name wrote no picture" >&2; status=1; continue; }
    for picture in $pictures; do
        cp "$work/$picture" "$out/"
        echo "$out/$(basename "$picture")"
    done
done
exit $status
