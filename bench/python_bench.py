#!/usr/bin/python3
"""The Python module on a 12,000 x 12,000 scene, each figure a ratio in one run:

1. sparn in memory against OpenCV's nearest equivalent of each filter, on one
   thread and on all cores (goal: sparn faster in both);
2. sparn.xarray through map_overlap on the threaded scheduler, chunks of
   2,000 x 2,000, against the whole-array call on as many threads (goal: at
   most 1.5 x);
3. a LocalCluster of 4 worker processes against 1 on a mosaic of 4 such
   scenes read lazily with rioxarray (goal: at least 3 x faster);
4. rioxarray file to file (read, filter, write with rio.to_raster) against
   sparn-filter on the same GeoTIFF (stated, no goal: the tool is the fast
   path for a single file).

Not a test: it prints the figures and whether each goal is met.
usage: python_bench.py BUILD_DIR (the release build; make bench runs it)
"""

import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BUILD = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(BUILD, "python"))
os.environ["PYTHONPATH"] = os.path.join(BUILD, "python") + os.pathsep + os.environ.get("PYTHONPATH", "")

import cv2  # noqa: E402
import dask  # noqa: E402
import dask.array as da  # noqa: E402
import numpy as np  # noqa: E402
import rioxarray  # noqa: E402
import xarray as xr  # noqa: E402
from dask.distributed import Client, LocalCluster  # noqa: E402
from osgeo import gdal  # noqa: E402

import sparn  # noqa: E402
import sparn.xarray as sx  # noqa: E402

SIZE = int(os.environ.get("SCENE_PIXELS", "12000"))
RUNS = int(os.environ.get("PYTHON_BENCH_RUNS", "3"))
CHUNK = 2000
CORES = os.cpu_count()
HERE = os.path.dirname(os.path.abspath(__file__))
WORK = os.path.join(BUILD, "bench", "scenes")
TOOLS = os.path.join(BUILD, "src", "hosttools")


# The seeds the scene bench makes too, by its names, so that each scene is made once for both.
SCENE_BENCH_NAMES = {1: "scene", 2: "nir", 3: "red"}


def scene_file(seed):
    """The scene benchmark's scenes, made once and kept in the build tree."""
    os.makedirs(WORK, exist_ok=True)
    path = os.path.join(WORK, f"{SCENE_BENCH_NAMES.get(seed, f'python-{seed}')}-{SIZE}.tif")
    if not os.path.exists(path):
        print(f"python bench: making {os.path.basename(path)} ({SIZE} x {SIZE}, once)", flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make_scene.py"), path + ".making", str(SIZE), str(seed)],
                       check=True)
        os.rename(path + ".making", path)
    return path


def best_ms(run, runs=RUNS):
    """The median of runs timings of run() in milliseconds."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        run()
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)


def synced(path):
    fd = os.open(path, os.O_RDONLY)
    os.fsync(fd)
    os.close(fd)


def verdict(ok):
    return "met" if ok else "NOT met"


def in_memory(a):
    print(f"\n1. in memory, {SIZE} x {SIZE}: sparn against OpenCV (ratio = OpenCV's time / sparn's; goal > 1)")
    out = np.empty_like(a)
    edge = np.array([[-1, -1, -1], [-1, 8, -1], [-1, -1, -1]], dtype=np.float32)
    ones = np.array([[1, 2, 3], [4, 5, 6], [7, 8, 9]], dtype=np.float32) / 45.0
    roberts_a = np.array([[1, 0], [0, -1]], dtype=np.float32)
    roberts_b = np.array([[0, 1], [-1, 0]], dtype=np.float32)

    def cv_roberts():
        g1 = cv2.filter2D(a, cv2.CV_16S, roberts_a, anchor=(0, 0))
        g2 = cv2.filter2D(a, cv2.CV_16S, roberts_b, anchor=(0, 0))
        cv2.add(cv2.convertScaleAbs(g1), cv2.convertScaleAbs(g2), dst=out)

    cases = [
        ("median3x3 / medianBlur 3", lambda t: sparn.median3x3(a, out=out, threads=t),
         lambda: cv2.medianBlur(a, 3, dst=out)),
        ("smooth3x3 / blur 3 x 3", lambda t: sparn.smooth3x3(a, out=out, threads=t),
         lambda: cv2.blur(a, (3, 3), dst=out)),
        ("kernel3x3 1..9 / filter2D", lambda t: sparn.kernel3x3(a, [1, 2, 3, 4, 5, 6, 7, 8, 9], out=out, threads=t),
         lambda: cv2.filter2D(a, -1, ones, dst=out)),
        ("kernel3x3 edge / filter2D", lambda t: sparn.kernel3x3(a, [-1, -1, -1, -1, 8, -1, -1, -1, -1], out=out,
                                                                 threads=t),
         lambda: cv2.filter2D(a, -1, edge, dst=out, delta=128)),
        ("texture3x3 / no equivalent", lambda t: sparn.texture3x3(a, out=out, threads=t), None),
        ("roberts / 2 x filter2D + add", lambda t: sparn.roberts(a, out=out, threads=t), cv_roberts),
    ]
    print(f"   {'filter':32} {'1 thread: sparn':>16} {'OpenCV':>9} {'ratio':>7}   "
          f"{CORES} threads: sparn {'OpenCV':>9} {'ratio':>7}")
    all_met = True
    for name, ours, theirs in cases:
        figures = []
        for threads in (1, CORES):
            cv2.setNumThreads(threads)
            mine = best_ms(lambda: ours(threads))
            other = best_ms(theirs) if theirs else float("nan")
            figures += [mine, other, other / mine]
            if theirs:
                all_met &= other > mine
        print(f"   {name:32} {figures[0]:13.0f} ms {figures[1]:6.0f} ms {figures[2]:6.2f}x   "
              f"{figures[3]:13.0f} ms {figures[4]:6.0f} ms {figures[5]:6.2f}x")
    cv2.setNumThreads(CORES)
    print(f"   goal (sparn faster than OpenCV, one thread and {CORES}): {verdict(all_met)}")


def chunked(a):
    print(f"\n2. map_overlap on the threaded scheduler ({CHUNK} x {CHUNK} chunks, {CORES} threads), stored into one "
          f"array, against the whole-array call into one array on 1 thread and on {CORES} (goal <= 1.5x)")
    lazy = da.from_array(a, chunks=(CHUNK, CHUNK))
    all_met = True
    for name, whole, part in [("median3x3", sparn.median3x3, sx.median3x3), ("smooth3x3", sparn.smooth3x3,
                                                                              sx.smooth3x3),
                              ("roberts", sparn.roberts, sx.roberts)]:
        out = np.empty_like(a)
        one_ms = best_ms(lambda: whole(a, out=out, threads=1))
        all_ms = best_ms(lambda: whole(a, out=out, threads=0))
        with dask.config.set(scheduler="threads", num_workers=CORES):
            result = part(lazy)
            chunked_ms = best_ms(lambda: da.store(result, out, lock=False))
        np.testing.assert_array_equal(out, whole(a))
        all_met &= chunked_ms / all_ms <= 1.5
        print(f"   {name:12} map_overlap {chunked_ms:6.0f} ms   whole array, 1 thread {one_ms:5.0f} ms "
              f"({chunked_ms / one_ms:5.2f}x)   {CORES} threads {all_ms:5.0f} ms ({chunked_ms / all_ms:5.2f}x)")
    print(f"   goal (against the whole array on {CORES} threads): {verdict(all_met)}")


def tiled(path):
    """A tiled copy of a scene, as the scenes of a mosaic on a cluster are kept
    (a strip file read in square chunks reads every line whole for each chunk)."""
    copy = path.replace(".tif", "-tiled.tif")
    if not os.path.exists(copy):
        gdal.Translate(copy + ".making.tif", path, creationOptions=["TILED=YES", "BLOCKXSIZE=512", "BLOCKYSIZE=512"])
        os.rename(copy + ".making.tif", copy)
    return copy


def mosaic_on_cluster(paths):
    paths = [tiled(p) for p in paths]
    chunk = 2048  # four tiles of 512 a side
    print(f"\n3. a LocalCluster of 4 worker processes against 1, one thread each, on a mosaic of 4 x {SIZE}^2 "
          f"tiled GeoTIFFs read lazily in {chunk}^2 chunks, median (goal >= 3x)")

    def run(workers):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None, memory_limit=0) as cluster, Client(cluster):
            def once():
                scenes = [rioxarray.open_rasterio(p, chunks={"band": 1, "y": chunk, "x": chunk}, lock=False)
                          for p in paths]
                mosaic = xr.concat(scenes, dim="band")
                # A checksum of the result, so that nothing but a number comes back.
                return int(sx.median3x3(mosaic).data.sum(dtype=np.uint64).compute())
            once()  # the workers import sparn and GDAL once
            return best_ms(once, runs=max(1, RUNS - 1))

    one = run(1)
    four = run(4)
    speedup = one / four
    print(f"   1 worker {one:8.0f} ms   4 workers {four:8.0f} ms   {speedup:5.2f}x faster   goal: "
          f"{verdict(speedup >= 3.0)}")


def file_to_file(path):
    print(f"\n4. file to file, {SIZE}^2 GeoTIFF, median: rioxarray + sparn.xarray on the threaded scheduler "
          f"against sparn-filter (stated; each with its output synced)")
    with tempfile.TemporaryDirectory(dir=WORK) as work:
        tool_out = os.path.join(work, "tool.tif")
        python_out = os.path.join(work, "python.tif")

        def tool():
            subprocess.run([os.path.join(TOOLS, "sparn-filter"), "median", path, tool_out], check=True,
                           stderr=subprocess.DEVNULL)
            synced(tool_out)

        def python():
            scene = rioxarray.open_rasterio(path, chunks={"band": 1, "y": CHUNK, "x": CHUNK}, lock=False)
            with dask.config.set(scheduler="threads"):
                sx.median3x3(scene).rio.to_raster(python_out, tiled=True, lock=threading.Lock())
            synced(python_out)

        tool_ms = best_ms(tool)
        python_ms = best_ms(python)
        same = (gdal.Open(tool_out).ReadAsArray() == gdal.Open(python_out).ReadAsArray()).all()
        print(f"   sparn-filter {tool_ms:7.0f} ms   rioxarray {python_ms:7.0f} ms   {python_ms / tool_ms:5.2f}x the "
              f"tool's time   same bytes: {'yes' if same else 'NO'}")


def main():
    paths = [scene_file(seed) for seed in (1, 2, 3, 4)]
    a = gdal.Open(paths[0]).ReadAsArray()
    print(f"python bench: sparn {sparn.__file__}, {CORES} cores, median of {RUNS} runs")
    in_memory(a)
    chunked(a)
    del a
    mosaic_on_cluster(paths)
    file_to_file(paths[0])


if __name__ == "__main__":
    main()
