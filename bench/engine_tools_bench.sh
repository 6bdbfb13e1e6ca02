#!/usr/bin/env bash
# sparn-filter and sparn-calc on the largest image the format allows
# (1,024 x 32,767, 33.5 MB), each against a durable copy of the same file
# (written under a temporary name, synced, renamed), as the tools replace their
# outputs: the median of a few runs of each, and its ratio to the copy. Not a test: it only
# shows the figures.
# usage: engine_tools_bench.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tools="$build/src/hosttools"
work="$build/bench/engine_tools"
runs=5
mkdir -p "$work"
cd "$work"

# The scene: the embedded header (signature, 32,767 lines, 1,024 pixels, no
# filler, an empty text) and random pixels. Made once.
if [ ! -s big.dat ]; then
    echo "engine tools bench: making the 1,024 x 32,767 scene (once)"
    { printf '\x19\xf2\x18\xfb\xff\x7f\x00\x04\x00'; head -c 503 /dev/zero; head -c $((1024 * 32767)) /dev/urandom; } >making.dat
    mv making.dat big.dat
fi

now_ns() { date +%s%N; }
median_ms() { sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1e6 }'; }
time_runs() {
    : >times
    for ((i = 0; i < runs; ++i)); do
        start=$(now_ns)
        "$@" >/dev/null 2>&1
        echo $(($(now_ns) - start)) >>times
    done
    median_ms <times
}

cat big.dat >/dev/null
durable_copy() { cp big.dat copy.tmp && sync copy.tmp && mv copy.tmp copy.dat && sync .; }
floor=$(time_runs durable_copy)
printf '%-28s %8s ms\n' "durable copy (the floor)" "$floor"
report() {
    local name=$1
    shift
    local ms
    ms=$(time_runs "$@")
    printf '%-28s %8s ms  %5.2f x the floor\n' "$name" "$ms" "$(awk -v a="$ms" -v b="$floor" 'BEGIN { print a / b }')"
}
report "sparn-filter 3x3" "$tools/sparn-filter" 3x3 big.dat out.dat --kernel "-1 -1 -1 -1 8 -1 -1 -1 -1"
report "sparn-filter median" "$tools/sparn-filter" median big.dat out.dat
report "sparn-filter texture" "$tools/sparn-filter" texture big.dat out.dat
rm -f copy.dat copy.tmp out.dat
