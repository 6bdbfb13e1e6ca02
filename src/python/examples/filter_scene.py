#!/usr/bin/python3
"""Filters a GeoTIFF of any size with one of sparn's filters on a dask.distributed
cluster: read lazily in chunks, filtered chunk by chunk with the halo the
filter needs, written chunk by chunk. The result is byte for byte what
sparn-filter writes for the same file.

    filter_scene.py SCENE.tif OUT.tif [--filter median] [--workers 4] [--chunk 2048]
    filter_scene.py SCENE.tif OUT.tif --scheduler tcp://scheduler:8786

Without --scheduler it starts a LocalCluster of --workers processes on this
machine; with it, the same code runs unchanged on that cluster's workers
(each needs python3-sparn, and the files on a path they all see).
"""

import argparse

import rioxarray
from dask.distributed import Client, LocalCluster, Lock

import sparn.xarray

FILTERS = {
    "median": sparn.xarray.median3x3,
    "smooth": sparn.xarray.smooth3x3,
    "texture": sparn.xarray.texture3x3,
    "gradient": sparn.xarray.roberts,
}


def filter_scene(source, target, client, filter_name="median", chunk=2048):
    # lock=False: every worker opens the file for itself, so reads go in parallel.
    scene = rioxarray.open_rasterio(source, chunks={"band": 1, "y": chunk, "x": chunk}, lock=False)
    result = FILTERS[filter_name](scene)
    # One GeoTIFF written by many processes: the lock lets one write at a time.
    result.rio.to_raster(target, tiled=True, lock=Lock("rio", client=client))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--filter", choices=sorted(FILTERS), default="median")
    parser.add_argument("--scheduler", help="a cluster's scheduler address; without it a LocalCluster")
    parser.add_argument("--workers", type=int, default=4, help="the LocalCluster's worker processes")
    parser.add_argument("--chunk", type=int, default=2048, help="lines and pixels of a chunk")
    arguments = parser.parse_args()
    if arguments.scheduler:
        with Client(arguments.scheduler) as client:
            filter_scene(arguments.source, arguments.target, client, arguments.filter, arguments.chunk)
        return
    with LocalCluster(n_workers=arguments.workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        filter_scene(arguments.source, arguments.target, client, arguments.filter, arguments.chunk)


# dask.distributed starts its workers by spawning: they import this file
# again, and must not start a cluster of their own.
if __name__ == "__main__":
    main()
