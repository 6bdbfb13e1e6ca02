"""Every function of sparn against the command-line tool on the same GeoTIFF,
byte for byte, with and without no-data: the tools and the module run one
engine, and a fault in the binding (a border, a stride, a kernel's divisor,
the no-data rule) shows as a differing pixel."""

import numpy as np
import pytest

import sparn
from conftest import random_scene, read_geotiff, run_tool, write_geotiff

# Lines and pixels: odd, and more lines than one block of the tools' pipeline holds.
SHAPE = (613, 259)

EDGE = [-1, -1, -1, -1, 8, -1, -1, -1, -1]
# A sum over 16 bits: 9 x 255 x 4000 wraps, as the engine keeps it.
WRAPPING = [4000] * 9

FILTERS = [
    ("median", [], lambda a, **k: sparn.median3x3(a, **k)),
    ("texture", [], lambda a, **k: sparn.texture3x3(a, **k)),
    ("smooth", [], lambda a, **k: sparn.smooth3x3(a, **k)),
    ("gradient", [], lambda a, **k: sparn.roberts(a, **k)),
    ("3x3", [], lambda a, **k: sparn.kernel3x3(a, [1, 2, 3, 4, 5, 6, 7, 8, 9], **k)),
    ("3x3", ["--kernel", " ".join(map(str, EDGE))], lambda a, **k: sparn.kernel3x3(a, EDGE, **k)),
    ("3x3", ["--kernel", " ".join(map(str, WRAPPING))], lambda a, **k: sparn.kernel3x3(a, WRAPPING, **k)),
    ("3x3", ["--kernel", "0 1 0 1 -4 1 0 1 0"], lambda a, **k: sparn.kernel3x3(np.ma.MaskedArray(a), np.array(
        [[0, 1, 0], [1, -4, 1], [0, 1, 0]]), **k)),
]

# How the GeoTIFF says what is no-data, and how the same is told to sparn.
NODATA_FORMS = ["none", "value 0", "value 200", "mask band"]


def scene_with(form, seed):
    if form == "none":
        return random_scene(*SHAPE, seed=seed), {}, {}
    if form.startswith("value"):
        value = int(form.split()[1])
        pixels = random_scene(*SHAPE, seed=seed, nodata_value=value)
        return pixels, {"nodata": value}, {"nodata": value}
    pixels = random_scene(*SHAPE, seed=seed)
    mask = random_scene(*SHAPE, seed=seed + 100, nodata_value=7) == 7
    return pixels, {"mask": mask}, {"nodata": mask}


@pytest.mark.parametrize("form", NODATA_FORMS)
@pytest.mark.parametrize("name, options, function", FILTERS, ids=lambda v: v if isinstance(v, str) else None)
def test_a_filter_equals_sparn_filter(tmp_path, name, options, function, form):
    pixels, written, told = scene_with(form, seed=11)
    write_geotiff(tmp_path / "in.tif", pixels, **written)
    run_tool("sparn-filter", name, tmp_path / "in.tif", tmp_path / "out.tif", *options)
    expected, expected_nodata = read_geotiff(tmp_path / "out.tif")

    result = function(pixels, **told)
    if form == "none" and not isinstance(result, np.ma.MaskedArray):
        assert result.dtype == np.uint8
        np.testing.assert_array_equal(result, expected)
        assert not expected_nodata.any()
    else:
        assert isinstance(result, np.ma.MaskedArray) and result.dtype == np.uint8
        np.testing.assert_array_equal(result.data, expected)
        np.testing.assert_array_equal(np.ma.getmaskarray(result), expected_nodata)


RATIO_START = ["--gain", "240.28923", "--offset", "-116.139793"]
OPERATIONS = [
    ("ndvi", [], lambda a, b, **k: sparn.ndvi(a, b, **k)),
    ("ratio", RATIO_START, lambda a, b, **k: sparn.ratio(a, b, 240.28923, -116.139793, **k)),
    ("ratio", ["--gain", "3.5", "--offset", "-20"], lambda a, b, **k: sparn.ratio(a, b, 3.5, -20, **k)),
    ("mask", ["--range", "50", "180"], lambda a, b, **k: sparn.mask(a, b, 50, 180, **k)),
    ("arith", [], lambda a, b, **k: sparn.arith(a, b, **k)),
    ("arith", ["--coefficients", "0.5", "-1.25", "100"], lambda a, b, **k: sparn.arith(a, b, 0.5, -1.25, 100, **k)),
]


@pytest.mark.parametrize("form", ["none", "value 0 on both", "value 0 on the first", "mask band on the second"])
@pytest.mark.parametrize("name, options, function", OPERATIONS, ids=lambda v: v if isinstance(v, str) else None)
def test_a_two_image_operation_equals_sparn_calc(tmp_path, name, options, function, form):
    first = random_scene(*SHAPE, seed=21, nodata_value=0 if "value 0" in form else None)
    second = random_scene(*SHAPE, seed=22, nodata_value=0 if form == "value 0 on both" else None)
    first_written, second_written, told = {}, {}, {}
    if form == "value 0 on both":
        first_written = second_written = {"nodata": 0}
        told = {"nodata": 0}
    elif form == "value 0 on the first":
        first_written = {"nodata": 0}
        told = {"nodata": (0, None)}
    elif form == "mask band on the second":
        holes = random_scene(*SHAPE, seed=23, nodata_value=9) == 9
        second_written = {"mask": holes}
        told = {"nodata": (None, holes)}
    write_geotiff(tmp_path / "first.tif", first, **first_written)
    write_geotiff(tmp_path / "second.tif", second, **second_written)
    run_tool("sparn-calc", name, tmp_path / "first.tif", tmp_path / "second.tif", tmp_path / "out.tif", *options)
    expected, expected_nodata = read_geotiff(tmp_path / "out.tif")

    result = function(first, second, **told)
    if form == "none":
        np.testing.assert_array_equal(result, expected)
        assert not expected_nodata.any()
    else:
        assert isinstance(result, np.ma.MaskedArray) and result.dtype == np.uint8
        np.testing.assert_array_equal(result.data, expected)
        np.testing.assert_array_equal(np.ma.getmaskarray(result), expected_nodata)
