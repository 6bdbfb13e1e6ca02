"""What the tests of the Python package share: the built tools, GeoTIFFs made
here with GDAL, and scenes of random bytes with a no-data collar."""

import os
import subprocess

import numpy as np
import pytest
from osgeo import gdal, osr

gdal.UseExceptions()

# A place on the ground, so that a result's georeferencing can be checked.
GEOTRANSFORM = (500000.0, 30.0, 0.0, 4200000.0, 0.0, -30.0)
EPSG = 32633


def tool(name):
    """The path of a built tool (SPARN_TOOLS_DIR, set by the build's test)."""
    path = os.path.join(os.environ["SPARN_TOOLS_DIR"], name)
    assert os.access(path, os.X_OK), f"{path} is not built"
    return path


def run_tool(name, *arguments):
    done = subprocess.run([tool(name), *map(str, arguments)], capture_output=True, text=True)
    assert done.returncode == 0, f"{name} {' '.join(map(str, arguments))}: {done.stderr}"
    return done


def write_geotiff(path, pixels, nodata=None, mask=None):
    """A one-band byte GeoTIFF of pixels (lines, pixels) with a CRS and a
    geotransform; nodata a NoData value, or mask (True where no-data) a
    per-dataset mask band."""
    lines, width = pixels.shape
    dataset = gdal.GetDriverByName("GTiff").Create(str(path), width, lines, 1, gdal.GDT_Byte)
    dataset.SetGeoTransform(GEOTRANSFORM)
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(EPSG)
    dataset.SetProjection(srs.ExportToWkt())
    band = dataset.GetRasterBand(1)
    band.WriteArray(pixels)
    if nodata is not None:
        band.SetNoDataValue(nodata)
    if mask is not None:
        dataset.CreateMaskBand(gdal.GMF_PER_DATASET)
        band.GetMaskBand().WriteArray(np.where(mask, 0, 255).astype(np.uint8))
    dataset.FlushCache()
    dataset = None


def read_geotiff(path):
    """(pixels, nodata mask: True where the file's mask says no-data)."""
    dataset = gdal.Open(str(path))
    band = dataset.GetRasterBand(1)
    pixels = band.ReadAsArray()
    nodata = band.GetMaskBand().ReadAsArray() == 0
    return pixels, nodata


def random_scene(lines, pixels, seed, nodata_value=None):
    """Random bytes; with nodata_value, a collar of it two pixels wide on the
    left and the top (as a warped scene has) and a few holes inside, and no
    valid pixel of that value."""
    rng = np.random.default_rng(seed)
    scene = rng.integers(0, 256, (lines, pixels), dtype=np.uint8)
    if nodata_value is None:
        return scene
    scene[scene == nodata_value] = (nodata_value + 1) % 256
    scene[:2, :] = nodata_value
    scene[:, :2] = nodata_value
    holes = rng.random((lines, pixels)) < 0.05
    scene[holes] = nodata_value
    return scene


@pytest.fixture
def scene():
    return random_scene(61, 47, seed=3)


@pytest.fixture
def scenes():
    return random_scene(61, 47, seed=4), random_scene(61, 47, seed=5)
