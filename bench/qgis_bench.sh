#!/usr/bin/env bash
# The sparn provider in QGIS against the tool it runs: qgis_process run
# sparn:median on the 12,000 x 12,000 scene of the scene bench, and
# sparn-filter median on the same scene, as the ratio of their times. QGIS's
# own start-up (qgis_process.bin help sparn:median, which loads QGIS and its plugins) is shown
# beside it: it is the expected difference. Not a test: it prints the figures.
# usage: qgis_bench.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
tools="$build/src/hosttools"
work="$build/bench/scenes"
size=${SCENE_PIXELS:-12000}
runs=${QGIS_RUNS:-3}
mkdir -p "$work"
cd "$work"
if [ ! -s "scene-$size.tif" ]; then
    echo "qgis bench: making scene-$size.tif ($size x $size, once)"
    /usr/bin/python3 "$source_dir/make_scene.py" making.tif "$size" 1
    mv making.tif "scene-$size.tif"
fi

# A profile of the bench's own with the plugin of the sources enabled and the build's tools named.
profile="$work/qgis-profile"
rm -rf "$profile"
mkdir -p "$profile/runtime" "$profile/profiles/profiles/default/QGIS"
chmod 700 "$profile/runtime"
printf '[Processing]\nConfiguration\\SPARN_TOOLS_FOLDER=%s\n' "$tools" >"$profile/profiles/profiles/default/QGIS/QGIS3.ini"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$profile/runtime" QGIS_CUSTOM_CONFIG_PATH="$profile/profiles" \
    QGIS_PLUGINPATH="$source_dir/../packaging/qgis" PYTHONWARNINGS=ignore::DeprecationWarning
qgis_process.bin plugins enable sparn_processing >/dev/null 2>&1

now_ns() { date +%s%N; }
# The median time in ms of N runs of a command writing OUTPUT, each ending with the output on the disk.
time_runs() {
    local n=$1 output=$2
    shift 2
    : >times
    for ((i = 0; i < n; ++i)); do
        rm -f "$output"
        sync
        local start
        start=$(now_ns)
        "$@" >run.log 2>&1 || { echo "qgis bench: failed: $*" >&2; cat run.log >&2; exit 1; }
        [ -z "$output" ] || sync "$output"
        echo $(($(now_ns) - start)) >>times
    done
    sort -n times | awk '{ t[NR] = $1 } END { printf "%.0f", t[int((NR + 1) / 2)] / 1e6 }'
}

cat "scene-$size.tif" >/dev/null
tool=$(time_runs "$runs" out.tif "$tools/sparn-filter" median "scene-$size.tif" out.tif)
qgis=$(time_runs "$runs" qgis.tif qgis_process.bin run sparn:median -- "INPUT=scene-$size.tif" OUTPUT=qgis.tif)
startup=$(time_runs "$runs" "" qgis_process.bin help sparn:median)
cmp -s out.tif qgis.tif || { echo "qgis bench: the two medians differ" >&2; exit 1; }
rm -f out.tif qgis.tif
echo
echo "QGIS: sparn:median through qgis_process on a $size x $size 8-bit GeoTIFF; median of $runs runs, with a sync."
printf '%-52s %8s ms\n' "sparn-filter median" "$tool" "qgis_process run sparn:median" "$qgis" \
    "qgis_process help sparn:median (QGIS's start-up)" "$startup"
awk -v q="$qgis" -v t="$tool" -v s="$startup" \
    'BEGIN { printf "%-52s %8.2f   (difference %d ms, start-up %d ms)\n", "qgis_process / sparn-filter", q / t, q - t, s }'
