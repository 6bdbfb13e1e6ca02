"""sparn.xarray on dask arrays of every kind of chunking and on rioxarray
DataArrays: the result of map_overlap equals the whole-array result byte for
byte, edge chunks of one pixel and the gradient's one-sided halo included,
and a DataArray keeps its coordinates and CRS."""

import dask
import dask.array as da
import numpy as np
import pytest
import rioxarray
import xarray as xr

import sparn
import sparn.xarray as sx
from conftest import EPSG, GEOTRANSFORM, random_scene, write_geotiff

LINES, PIXELS = 40, 30

CHUNKINGS = {
    "one chunk": ((40,), (30,)),
    "even": ((10, 10, 10, 10), (15, 15)),
    "uneven": ((7, 13, 1, 19), (11, 2, 17)),
    "one-pixel edge chunks": ((1, 38, 1), (1, 28, 1)),
    "two-pixel edge chunks": ((2, 36, 2), (2, 26, 2)),
    "one line each": ((1,) * 40, (30,)),
    "one pixel column each": ((40,), (1,) * 30),
    "one pixel each, in a corner": ((1, 1, 38), (28, 1, 1)),
}

FILTERS = {
    "kernel3x3": (lambda a, **k: sparn.kernel3x3(a, [1, 2, 3, 4, 5, 6, 7, 8, 9], **k),
                  lambda d, **k: sx.kernel3x3(d, [1, 2, 3, 4, 5, 6, 7, 8, 9], **k)),
    "edge kernel": (lambda a, **k: sparn.kernel3x3(a, [-1, -1, -1, -1, 8, -1, -1, -1, -1], **k),
                    lambda d, **k: sx.kernel3x3(d, [-1, -1, -1, -1, 8, -1, -1, -1, -1], **k)),
    "median3x3": (sparn.median3x3, sx.median3x3),
    "texture3x3": (sparn.texture3x3, sx.texture3x3),
    "smooth3x3": (sparn.smooth3x3, sx.smooth3x3),
    "roberts": (sparn.roberts, sx.roberts),
}

OPERATIONS = {
    "ndvi": (sparn.ndvi, sx.ndvi),
    "ratio": (lambda a, b, **k: sparn.ratio(a, b, 240.28923, -116.139793, **k),
              lambda a, b, **k: sx.ratio(a, b, 240.28923, -116.139793, **k)),
    "mask": (lambda a, b, **k: sparn.mask(a, b, 50, 180, **k), lambda a, b, **k: sx.mask(a, b, 50, 180, **k)),
    "arith": (lambda a, b, **k: sparn.arith(a, b, 0.5, 1.5, -10, **k),
              lambda a, b, **k: sx.arith(a, b, 0.5, 1.5, -10, **k)),
}


@pytest.fixture(scope="module")
def image():
    return random_scene(LINES, PIXELS, seed=31)


@pytest.mark.parametrize("chunking", CHUNKINGS)
@pytest.mark.parametrize("name", FILTERS)
def test_a_filter_of_any_chunking_is_the_whole_array_filter(image, name, chunking):
    whole, chunked = FILTERS[name]
    expected = whole(image)
    lazy = chunked(da.from_array(image, chunks=CHUNKINGS[chunking]))
    assert isinstance(lazy, da.Array) and lazy.dtype == np.uint8
    np.testing.assert_array_equal(lazy.compute(scheduler="threads"), expected)


@pytest.mark.parametrize("chunking", ["uneven", "one-pixel edge chunks", "one line each"])
@pytest.mark.parametrize("name", FILTERS)
def test_a_filter_with_nodata_of_any_chunking_is_the_whole_array_filter(image, name, chunking):
    whole, chunked = FILTERS[name]
    holes = random_scene(LINES, PIXELS, seed=32, nodata_value=3) == 3
    expected = whole(image, nodata=holes)
    # The mask chunked otherwise than the data.
    values, nodata = chunked(da.from_array(image, chunks=CHUNKINGS[chunking]),
                             nodata=da.from_array(holes, chunks=(9, 8)))
    np.testing.assert_array_equal(values.compute(), expected.data)
    np.testing.assert_array_equal(nodata.compute(), expected.mask)
    # A no-data value, the way a file gives it.
    with_value = random_scene(LINES, PIXELS, seed=33, nodata_value=0)
    values, nodata = chunked(da.from_array(with_value, chunks=CHUNKINGS[chunking]), nodata=0)
    expected = whole(with_value, nodata=0)
    np.testing.assert_array_equal(values.compute(), expected.data)
    np.testing.assert_array_equal(nodata.compute(), expected.mask)


@pytest.mark.parametrize("name", OPERATIONS)
def test_a_two_image_operation_of_two_chunkings_is_the_whole_array_one(image, name):
    whole, chunked = OPERATIONS[name]
    second = random_scene(LINES, PIXELS, seed=34)
    expected = whole(image, second)
    lazy = chunked(da.from_array(image, chunks=CHUNKINGS["uneven"]), da.from_array(second, chunks=(6, 7)))
    np.testing.assert_array_equal(lazy.compute(), expected)
    holes = random_scene(LINES, PIXELS, seed=35, nodata_value=3) == 3
    expected = whole(image, second, nodata=(0, holes))
    values, nodata = chunked(da.from_array(image, chunks=(13, 4)), da.from_array(second, chunks=(5, 30)),
                             nodata=(0, da.from_array(holes, chunks=(40, 1))))
    np.testing.assert_array_equal(values.compute(), expected.data)
    np.testing.assert_array_equal(nodata.compute(), expected.mask)


def test_a_numpy_image_with_a_dask_one_takes_the_dask_ones_chunks(image):
    second = random_scene(LINES, PIXELS, seed=36)
    lazy = sx.ndvi(image, da.from_array(second, chunks=(9, 11)))
    assert lazy.chunks == da.from_array(second, chunks=(9, 11)).chunks
    np.testing.assert_array_equal(lazy.compute(), sparn.ndvi(image, second))


@pytest.mark.parametrize("name", ["median3x3", "roberts"])
def test_every_band_of_a_stack_is_an_image_of_its_own(image, name):
    whole, chunked = FILTERS[name]
    stack = np.stack([image, image[::-1], 255 - image])
    lazy = chunked(da.from_array(stack, chunks=(2, 13, 7)))
    np.testing.assert_array_equal(lazy.compute(), np.stack([whole(band) for band in stack]))
    # numpy arrays go through the same way, at once.
    np.testing.assert_array_equal(chunked(stack), np.stack([whole(band) for band in stack]))


@pytest.fixture
def scene_file(tmp_path, image):
    path = tmp_path / "scene.tif"
    write_geotiff(path, image, nodata=0)
    return path


def test_a_rioxarray_scene_keeps_its_coordinates_and_crs(scene_file, image):
    scene = rioxarray.open_rasterio(scene_file, chunks=(1, 11, 9))
    assert scene.rio.nodata == 0
    median = sx.median3x3(scene)
    assert isinstance(median, xr.DataArray) and isinstance(median.data, da.Array)
    assert median.dims == scene.dims
    for name in scene.coords:
        xr.testing.assert_identical(median.coords[name], scene.coords[name])
    assert median.rio.crs.to_epsg() == EPSG
    assert tuple(median.rio.transform())[:6] == (GEOTRANSFORM[1], 0.0, GEOTRANSFORM[0], 0.0, GEOTRANSFORM[5],
                                                  GEOTRANSFORM[3])
    # The input's no-data value means nothing in the result: the mask says where no-data is.
    assert median.rio.nodata is None
    np.testing.assert_array_equal(median.values[0], sparn.median3x3(image))

    values, nodata = sx.median3x3(scene, nodata=scene.rio.nodata)
    assert values.dtype == np.uint8 and nodata.dtype == bool
    assert nodata.rio.crs.to_epsg() == EPSG
    expected = sparn.median3x3(image, nodata=0)
    np.testing.assert_array_equal(values.values[0], expected.data)
    np.testing.assert_array_equal(nodata.values[0], expected.mask)


def test_two_scenes_that_do_not_lie_on_one_another_are_refused(scene_file):
    scene = rioxarray.open_rasterio(scene_file, chunks=(1, 20, 20))
    shifted = scene.assign_coords(x=scene.x + 30.0)
    with pytest.raises(ValueError):
        sx.ndvi(scene, shifted)
    with pytest.raises(ValueError, match=r"is \(1, 39, 30\), but nir is \(1, 40, 30\)"):
        sx.ndvi(scene, scene[:, 1:, :])


def test_what_the_chunked_functions_refuse(image):
    with pytest.raises(TypeError, match="uint8"):
        sx.median3x3(da.from_array(image.astype(np.int16), chunks=10))
    with pytest.raises(ValueError, match="two dimensions"):
        sx.median3x3(da.from_array(image[0], chunks=10))
    with pytest.raises(TypeError, match="bool"):
        sx.median3x3(da.from_array(image, chunks=10), nodata=da.from_array(image, chunks=10))
    with pytest.raises(ValueError, match="pixel value 0-255"):
        sx.smooth3x3(image, nodata=300)
    with pytest.raises(TypeError, match="xarray.DataArray, a dask array or a numpy array"):
        sx.roberts([[1, 2], [3, 4]])


def test_the_graph_is_built_lazily(image):
    # Nothing runs until compute: a function that would fail shows only then.
    with dask.config.set(scheduler="sync"):
        lazy = sx.texture3x3(da.from_array(image, chunks=(8, 8)))
        assert lazy.chunks == ((8,) * 5, (8, 8, 8, 6))
        np.testing.assert_array_equal(lazy.compute(), sparn.texture3x3(image))
