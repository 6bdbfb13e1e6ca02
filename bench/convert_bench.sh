#!/usr/bin/env bash
# sparn-convert import against gdal_translate -scale: the same 1,024 x 1,024
# window of a 10,000 x 10,000 16-bit GeoTIFF, each run several times in turn,
# the median time of each printed. Not a test: it only shows the figures.
# usage: convert_bench.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
convert="$build/src/hosttools/sparn-convert"
work="$build/bench/convert"
scene="$work/scene16.tif"
runs=21
window=(4488 4488 1024 1024)
command -v gdal_translate >/dev/null || { echo "convert bench: gdal_translate is missing (gdal-bin)" >&2; exit 1; }
mkdir -p "$work"

# The scene: the red band of the sample landscape, cubic-interpolated to
# 10,000 x 10,000 and spread over 16 bits, in 256 x 256 tiles. Made once.
if [ ! -s "$scene" ]; then
    echo "convert bench: making the 10,000 x 10,000 16-bit scene (once)"
    "$convert" export "$build/samples/LANDRED.DAT" "$work/red.tif"
    gdal_translate -q -ot UInt16 -scale 0 255 0 65535 -outsize 10000 10000 -r cubic -co TILED=YES \
        -mo SPARN_HEADER_TEXT= -mo SPARN_HEADER_BYTES= -mo SPARN_IMAGE_DIGEST= "$work/red.tif" "$work/making.tif"
    mv "$work/making.tif" "$scene"
fi

now_ns() { date +%s%N; }
median_ms() { sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1e6 }'; }

cd "$work"
# One run of each first, so both find the scene in the page cache; its note
# that the window is larger than the workbench holds is shown once.
"$convert" import "$scene" WINDOW --window "${window[@]}"
gdal_translate -q -srcwin "${window[@]}" -ot Byte -scale "$scene" window.tif
: >convert.times
: >gdal.times
for ((i = 0; i < runs; ++i)); do
    start=$(now_ns)
    "$convert" import "$scene" WINDOW --window "${window[@]}" 2>/dev/null
    echo $(($(now_ns) - start)) >>convert.times
    start=$(now_ns)
    gdal_translate -q -srcwin "${window[@]}" -ot Byte -scale "$scene" window.tif
    echo $(($(now_ns) - start)) >>gdal.times
done
ours=$(median_ms <convert.times)
theirs=$(median_ms <gdal.times)
echo "Window of 1,024 x 1,024 from a 10,000 x 10,000 UInt16 GeoTIFF, median of $runs runs, whole program runs:"
printf '  sparn-convert import (2 %% / 98 %% points)  %8s ms\n' "$ours"
printf '  gdal_translate -ot Byte -scale            %8s ms\n' "$theirs"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "  sparn-convert takes %.2f of gdal_translate'"'"'s time%s\n", a / b, (a > b ? "  (SLOWER)" : "") }'
