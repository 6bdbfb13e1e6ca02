#!/usr/bin/env bash
# sparn-filter and sparn-calc on a whole scene (a generated 12,000 x 12,000
# 8-bit GeoTIFF, 144 MB, and two such bands for NDVI) against GDAL's floor,
# gdal_translate copying the same file to the same format, and against the
# programs a user would pick instead, each as the user runs it, file to file.
# Every command is followed by a sync of its output, and its time includes it.
# Not a test: it prints the figures and whether each goal is met (within
# 1.5 x the floor, faster than every peer, within 1.3 x the physical floor of
# a plain copy), the same median on a scene with a no-data collar and on a
# compressed one, and the peak memory on scenes 10^7 pixels wide.
# usage: scene_engines_bench.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
tools="$build/src/hosttools"
work="$build/bench/scenes"
size=${SCENE_PIXELS:-12000}
runs=${SCENE_RUNS:-3}
slow_runs=${SCENE_SLOW_RUNS:-1}  # GRASS takes close to a minute a run
python=/usr/bin/python3          # the system's, which has GDAL and OpenCV
mkdir -p "$work"
cd "$work"

# Made once and kept in the build tree, never in the sources.
for scene in scene:1 nir:2 red:3; do
    name=${scene%%:*}
    if [ ! -s "$name-$size.tif" ]; then
        echo "scene bench: making $name-$size.tif ($size x $size, once)"
        "$python" "$source_dir/make_scene.py" "making.tif" "$size" "${scene##*:}"
        mv making.tif "$name-$size.tif"
    fi
done
ln -sf "scene-$size.tif" scene.tif
ln -sf "nir-$size.tif" nir.tif
ln -sf "red-$size.tif" red.tif

# GRASS works in a location of its own, made once from the scene.
if [ ! -d grass/scene ]; then
    rm -rf grass && mkdir grass
    grass -c scene.tif -e grass/scene >/dev/null 2>&1
fi
printf 'TITLE 3x3\nMATRIX 3\n1 2 3\n4 5 6\n7 8 9\nDIVISOR 45\nTYPE P\n' >kernel.txt
grass_run() {
    local command=$1 output=$2
    grass grass/scene/PERMANENT --exec sh -c "r.external input=scene.tif band=1 output=scene --o --q &&
        g.region raster=scene && $command --o --q && r.out.gdal -f input=result output=$output format=GTiff type=Byte --o --q"
}
export -f grass_run

now_ns() { date +%s%N; }
# The median time in ms of N runs of a command that writes OUTPUT, each from
# a clean start and ending with the output on the disk.
time_runs() {
    local n=$1 output=$2
    shift 2
    : >times
    for ((i = 0; i < n; ++i)); do
        rm -f "$output" "$output.aux.xml"
        sync
        local start
        start=$(now_ns)
        if ! "$@" >run.log 2>&1; then
            echo "scene bench: failed: $*" >&2
            cat run.log >&2
            echo 0 >>times
            continue
        fi
        sync "$output"
        echo $(($(now_ns) - start)) >>times
    done
    sort -n times | awk '{ t[NR] = $1 } END { printf "%.0f", t[int((NR + 1) / 2)] / 1e6 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

cat scene.tif nir.tif red.tif >/dev/null
floor=$(time_runs "$runs" copy.tif gdal_translate -q scene.tif copy.tif)
rm -f copy.tif
# The physical floor: the scene's bytes copied and on the disk, nothing decoded.
disk=$(time_runs "$runs" disk.tif cp scene.tif disk.tif)
rm -f disk.tif
threads=$(nproc)
echo
echo "Scene engines: a $size x $size 8-bit GeoTIFF, uncompressed in; sparn writes its tiled ZSTD GeoTIFF (/disk: uncompressed), $threads cores; median of $runs runs"
echo "(GRASS: $slow_runs), each command with a sync of its output."
printf '%-52s %8s ms\n' "gdal_translate scene.tif copy.tif (the floor)" "$floor"
printf '%-52s %8s ms\n' "cp scene.tif disk.tif, synced (the physical floor)" "$disk"
printf '%-10s %8s %7s %6s   %-40s %9s %8s\n' engine "sparn ms" "/floor" "/disk" "peer" "peer ms" "sparn/peer"
goals_met=yes
disk_met=yes

# engine LABEL OUTPUT "SPARN COMMAND" then peers as "LABEL|RUNS|OUTPUT|COMMAND".
engine() {
    local label=$1 output=$2 command=$3
    shift 3
    local ms first=yes verdict
    # shellcheck disable=SC2086
    ms=$(time_runs "$runs" "$output" $command)
    # The same engine writing its GeoTIFF uncompressed, against the physical floor.
    local plain_ms
    # shellcheck disable=SC2086
    plain_ms=$(time_runs "$runs" "$output" $command --co COMPRESS=NONE)
    verdict=$(awk -v a="$ms" -v f="$floor" 'BEGIN { print (a > 0 && a <= 1.5 * f) ? "" : " (over 1.5)" }')
    [ -n "$verdict" ] && goals_met=no
    local on_disk
    on_disk=$(awk -v a="$plain_ms" -v d="$disk" 'BEGIN { if (d > 0) printf "%.2f%s", a / d, (a <= 1.3 * d) ? "" : "!"; else printf "-" }')
    [[ $on_disk == *! ]] && disk_met=no
    for peer in "$@"; do
        IFS='|' read -r name peer_runs peer_output peer_command <<<"$peer"
        # A peer that is not installed is named, not timed; it does not fail the goals.
        if ! command -v "${peer_command%% *}" >/dev/null 2>&1; then
            printf '%-10s %8s %7s %6s   %-40s %9s\n' "" "" "" "" "$name" "not installed"
            continue
        fi
        local peer_ms
        peer_ms=$(time_runs "$peer_runs" "$peer_output" bash -c "$peer_command")
        rm -f "$peer_output"
        local mark=""
        awk -v a="$ms" -v b="$peer_ms" 'BEGIN { exit !(b > 0 && a < b) }' || { mark=" (not faster)"; goals_met=no; }
        if [ $first = yes ]; then
            printf '%-10s %8s %7s%s %6s   %-40s %9s %8s%s\n' "$label" "$ms" "$(ratio "$ms" "$floor")" "$verdict" "$on_disk" "$name" \
                "$peer_ms" "$(ratio "$ms" "$peer_ms")" "$mark"
            first=no
        else
            printf '%-10s %8s %7s %6s   %-40s %9s %8s%s\n' "" "" "" "" "$name" "$peer_ms" "$(ratio "$ms" "$peer_ms")" "$mark"
        fi
    done
    rm -f "$output"
}

cv="$python $source_dir/opencv_scene_filter.py"
ndvi_expression='(im1b1+im2b1==0) ? 255 : max(0, min(255, 256*(im1b1-im2b1)/(im1b1+im2b1)))'
ndvi_numpy='numpy.where(A.astype(float)+B==0,255,numpy.clip(256*(A.astype(float)-B)/numpy.maximum(A.astype(float)+B,1),0,255))'

engine median out.tif "$tools/sparn-filter median scene.tif out.tif" \
    "OpenCV medianBlur|$runs|cv.tif|$cv median scene.tif cv.tif" \
    "GRASS r.neighbors method=median size=3|$slow_runs|grass.tif|grass_run 'r.neighbors input=scene output=result method=median size=3' grass.tif"
engine 3x3 out.tif "$tools/sparn-filter 3x3 scene.tif out.tif" \
    "OpenCV filter2D|$runs|cv.tif|$cv 3x3 scene.tif cv.tif" \
    "GRASS r.mfilter|$slow_runs|grass.tif|grass_run 'r.mfilter input=scene output=result filter=kernel.txt' grass.tif"
engine texture out.tif "$tools/sparn-filter texture scene.tif out.tif" \
    "OpenCV blur of v and v^2 (variance)|$runs|cv.tif|$cv texture scene.tif cv.tif"
engine smooth out.tif "$tools/sparn-filter smooth scene.tif out.tif" \
    "OpenCV blur 3x3|$runs|cv.tif|$cv smooth scene.tif cv.tif" \
    "otbcli_Smoothing -type mean (radius 1)|$runs|otb.tif|otbcli_Smoothing -in scene.tif -out otb.tif uint8 -type mean -type.mean.radius 1" \
    "GRASS r.neighbors method=average size=3|$slow_runs|grass.tif|grass_run 'r.neighbors input=scene output=result method=average size=3' grass.tif"
engine gradient out.tif "$tools/sparn-filter gradient scene.tif out.tif" \
    "OpenCV filter2D (Roberts cross)|$runs|cv.tif|$cv gradient scene.tif cv.tif"
engine ndvi out.tif "$tools/sparn-calc ndvi nir.tif red.tif out.tif" \
    "gdal_calc.py|$runs|calc.tif|gdal_calc.py -A nir.tif -B red.tif --outfile=calc.tif --type=Byte --quiet --overwrite --calc='$ndvi_numpy'" \
    "otbcli_BandMath|$runs|otb.tif|otbcli_BandMath -il nir.tif red.tif -out otb.tif uint8 -exp '$ndvi_expression'"

# The same median on the scene with a no-data collar (and its mask band) and on a
# DEFLATE-compressed copy, each against gdal_translate copying that input.
if [ ! -s collar-$size.tif ]; then
    gdal_translate -q -co TILED=YES -srcwin 0 0 "$size" "$size" -a_nodata 0 scene.tif collar-making.tif
    "$python" -c "
from osgeo import gdal
d = gdal.Open('collar-making.tif', gdal.GA_Update)
b = d.GetRasterBand(1)
n = d.RasterXSize // 10
for y in range(0, d.RasterYSize, 500):
    h = min(500, d.RasterYSize - y)
    lines = b.ReadAsArray(0, y, d.RasterXSize, h)
    lines[:, :n] = 0
    lines[:, -n:] = 0
    b.WriteArray(lines, 0, y)
d = None"
    mv collar-making.tif "collar-$size.tif"
fi
[ -s deflate-$size.tif ] || gdal_translate -q -co TILED=YES -co COMPRESS=DEFLATE -co PREDICTOR=2 scene.tif "deflate-$size.tif"
echo
printf '%-44s %8s %8s %7s\n' "median on" "floor ms" "sparn ms" "/floor"
# file|the floor's creation options|what it is; sparn writes its own compressed GeoTIFF in each.
for input in "collar-$size.tif||a no-data collar (mask band out)" "deflate-$size.tif||DEFLATE-compressed input" \
    "deflate-$size.tif|-co COMPRESS=DEFLATE|DEFLATE in, floor writing DEFLATE"; do
    IFS='|' read -r file floor_options label <<<"$input"
    # shellcheck disable=SC2086
    variant_floor=$(time_runs "$runs" copy.tif gdal_translate -q $floor_options "$file" copy.tif)
    variant_ms=$(time_runs "$runs" out.tif "$tools/sparn-filter" median "$file" out.tif)
    rm -f copy.tif out.tif out.tif.msk
    mark=$(awk -v a="$variant_ms" -v f="$variant_floor" 'BEGIN { print (a > 0 && a <= 1.5 * f) ? "" : " (over 1.5)" }')
    [ -n "$mark" ] && goals_met=no
    printf '%-44s %8s %8s %7s%s\n' "$label" "$variant_floor" "$variant_ms" "$(ratio "$variant_ms" "$variant_floor")" "$mark"
done

if command -v /usr/bin/time >/dev/null; then
    peak=$(/usr/bin/time -f %M "$tools/sparn-filter" median scene.tif out.tif 2>&1 >/dev/null | tail -1)
    rm -f out.tif
    echo "peak memory of sparn-filter median: $((peak / 1024)) MiB"
    # Scenes of 10^7 x 64 pixels, sparse on the disk: the bound holds whatever the width.
    wide=${WIDE_PIXELS:-10000000}
    WIDE_BOUND_MIB=200  # "about 200 MiB" in sparn-filter's and sparn-calc's --help
    wide_met=yes
    # wide_peak LABEL COMMAND...: the peak resident memory of the command, against the bound.
    wide_peak() {
        local label=$1 peak
        shift
        peak=$(/usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { print $2 }')
        rm -f out.tif
        local mark=""
        [ $((peak / 1024)) -lt "$WIDE_BOUND_MIB" ] || { mark=" (over ${WIDE_BOUND_MIB} MiB)"; wide_met=no; }
        echo "peak memory of $label: $((peak / 1024)) MiB (/usr/bin/time -v)$mark"
    }
    for type in Byte Float64; do
        if [ ! -s "wide-$type.tif" ]; then
            "$python" -c "
from osgeo import gdal
d = gdal.GetDriverByName('GTiff').Create('wide-making.tif', $wide, 64, 1, gdal.GDT_$type, ['SPARSE_OK=TRUE', 'BIGTIFF=YES'])
d.GetRasterBand(1).WriteArray(__import__('numpy').full((1, 4096), 7), 0, 32)
d = None"
            mv wide-making.tif "wide-$type.tif"
        fi
        scale=""
        [ "$type" = Float64 ] && scale="--scale 0 255"
        for filter in median smooth texture; do
            # shellcheck disable=SC2086
            wide_peak "sparn-filter $filter --threads 15${scale:+ $scale} on a $wide x 64 $type scene" \
                "$tools/sparn-filter" $filter --threads 15 $scale "wide-$type.tif" out.tif
        done
        # NDVI of two such bands: the Float64 ones on their real values, which take no scaling.
        wide_peak "sparn-calc ndvi --threads 15 on two $wide x 64 $type bands" \
            "$tools/sparn-calc" ndvi --threads 15 "wide-$type.tif" "wide-$type.tif" out.tif
    done
    echo "goal (peak memory of every run on the wide scenes under ${WIDE_BOUND_MIB} MiB, as --help says): $([ $wide_met = yes ] && echo met || echo NOT met)"
fi
echo "goals (each engine within 1.5 x the floor and faster than every peer): $([ $goals_met = yes ] && echo met || echo NOT met)"
echo "goal (each engine, writing uncompressed (--co COMPRESS=NONE), within 1.3 x the physical floor; ! marks a miss): $([ $disk_met = yes ] && echo met || echo NOT met)"
