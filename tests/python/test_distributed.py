"""sparn.xarray on a dask.distributed cluster of worker processes: the workers
import the module themselves (from PYTHONPATH, as a cluster's workers import
an installed python3-sparn), and every result equals the single-process one;
a GeoTIFF read lazily, filtered and written with rio.to_raster equals
sparn-filter's output; the documented example script runs as it is, on a
LocalCluster of its own and on an existing scheduler's address."""

import os
import subprocess
import sys

import dask.array as da
import numpy as np
import pytest
import rioxarray
from dask.distributed import Client, LocalCluster, Lock

import sparn
import sparn.xarray as sx
from conftest import random_scene, read_geotiff, run_tool, write_geotiff

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "src", "python", "examples", "filter_scene.py")


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        yield client


def test_the_workers_are_processes_that_import_sparn_themselves(client):
    where = client.run(lambda: (os.getpid(), sparn.__file__))
    assert len(where) == 2
    pids = {pid for pid, _ in where.values()}
    assert os.getpid() not in pids and len(pids) == 2
    for _, path in where.values():
        assert path == sparn.__file__


def test_every_engine_on_the_cluster_equals_the_single_process_result(client):
    a = random_scene(310, 257, seed=41)
    b = random_scene(310, 257, seed=42)
    holes = random_scene(310, 257, seed=43, nodata_value=5) == 5
    lazy_a = da.from_array(a, chunks=(64, 50))
    lazy_b = da.from_array(b, chunks=(100, 257))
    lazy_holes = da.from_array(holes, chunks=(77, 33))
    cases = [
        (sx.kernel3x3(lazy_a, [1, 2, 1, 2, 4, 2, 1, 2, 1]), sparn.kernel3x3(a, [1, 2, 1, 2, 4, 2, 1, 2, 1])),
        (sx.median3x3(lazy_a), sparn.median3x3(a)),
        (sx.texture3x3(lazy_a), sparn.texture3x3(a)),
        (sx.smooth3x3(lazy_a), sparn.smooth3x3(a)),
        (sx.roberts(lazy_a), sparn.roberts(a)),
        (sx.ndvi(lazy_a, lazy_b), sparn.ndvi(a, b)),
        (sx.ratio(lazy_a, lazy_b, 240.28923, -116.139793), sparn.ratio(a, b, 240.28923, -116.139793)),
        (sx.mask(lazy_a, lazy_b, 40, 90), sparn.mask(a, b, 40, 90)),
        (sx.arith(lazy_a, lazy_b, 1, 2, 3), sparn.arith(a, b, 1, 2, 3)),
        (sx.median3x3(lazy_a, nodata=lazy_holes)[0], sparn.median3x3(a, nodata=holes).data),
        (sx.ndvi(lazy_a, lazy_b, nodata=(lazy_holes, 0))[0], sparn.ndvi(a, b, nodata=(holes, 0)).data),
    ]
    computed = client.compute([lazy for lazy, _ in cases], sync=True)
    for result, (_, expected) in zip(computed, cases):
        np.testing.assert_array_equal(result, expected)


@pytest.fixture
def scene_file(tmp_path):
    path = tmp_path / "scene.tif"
    write_geotiff(path, random_scene(523, 389, seed=44))
    return path


def test_a_geotiff_filtered_on_the_cluster_is_sparn_filters_output(client, tmp_path, scene_file):
    run_tool("sparn-filter", "median", scene_file, tmp_path / "tool.tif")
    scene = rioxarray.open_rasterio(scene_file, chunks={"band": 1, "y": 100, "x": 128}, lock=False)
    sx.median3x3(scene).rio.to_raster(tmp_path / "cluster.tif", tiled=True, lock=Lock("rio", client=client))
    expected, _ = read_geotiff(tmp_path / "tool.tif")
    written, _ = read_geotiff(tmp_path / "cluster.tif")
    np.testing.assert_array_equal(written, expected)
    assert rioxarray.open_rasterio(tmp_path / "cluster.tif").rio.crs == scene.rio.crs


@pytest.mark.parametrize("where", ["a LocalCluster of its own", "the scheduler's address"])
def test_the_example_script_runs_as_it_is(client, tmp_path, scene_file, where):
    run_tool("sparn-filter", "smooth", scene_file, tmp_path / "tool.tif")
    command = [sys.executable, EXAMPLE, str(scene_file), str(tmp_path / "example.tif"), "--filter", "smooth",
               "--chunk", "200"]
    command += ["--workers", "2"] if where.startswith("a LocalCluster") else ["--scheduler",
                                                                              client.scheduler.address]
    done = subprocess.run(command, capture_output=True, text=True, timeout=240)
    assert done.returncode == 0, done.stderr
    expected, _ = read_geotiff(tmp_path / "tool.tif")
    written, _ = read_geotiff(tmp_path / "example.tif")
    np.testing.assert_array_equal(written, expected)
