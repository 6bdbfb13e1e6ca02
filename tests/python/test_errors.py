"""What the functions refuse, and how they say it: nothing is converted,
cast or copied behind the caller's back."""

import numpy as np
import pytest

import sparn

GOOD = np.zeros((5, 6), dtype=np.uint8)

CALLS = {
    "kernel3x3": lambda a, b, **k: sparn.kernel3x3(a, [1] * 9, **k),
    "median3x3": lambda a, b, **k: sparn.median3x3(a, **k),
    "texture3x3": lambda a, b, **k: sparn.texture3x3(a, **k),
    "smooth3x3": lambda a, b, **k: sparn.smooth3x3(a, **k),
    "roberts": lambda a, b, **k: sparn.roberts(a, **k),
    "ndvi": lambda a, b, **k: sparn.ndvi(a, b, **k),
    "ratio": lambda a, b, **k: sparn.ratio(a, b, 1.0, 0.0, **k),
    "mask": lambda a, b, **k: sparn.mask(a, b, 10, 20, **k),
    "arith": lambda a, b, **k: sparn.arith(a, b, **k),
}
TWO_IMAGES = ["ndvi", "ratio", "mask", "arith"]


@pytest.mark.parametrize("name", CALLS)
@pytest.mark.parametrize("dtype", [np.int8, np.uint16, np.int16, np.float32, np.float64, bool])
def test_another_dtype_is_a_type_error_naming_it(name, dtype):
    wrong = np.zeros((5, 6), dtype=dtype)
    with pytest.raises(TypeError, match=f"must be a uint8 array, not {np.dtype(dtype).name}"):
        CALLS[name](wrong, GOOD)
    if name in TWO_IMAGES:
        with pytest.raises(TypeError, match="uint8"):
            CALLS[name](GOOD, wrong)


@pytest.mark.parametrize("name", CALLS)
def test_what_is_not_an_array_is_a_type_error(name):
    with pytest.raises(TypeError):
        CALLS[name]([[1, 2, 3], [4, 5, 6]], GOOD)


@pytest.mark.parametrize("name", CALLS)
@pytest.mark.parametrize("shape", [(3, 5, 6), (30,), ()])
def test_an_array_that_is_not_2d_is_a_value_error(name, shape):
    with pytest.raises(ValueError, match="must be a 2-D array"):
        CALLS[name](np.zeros(shape, dtype=np.uint8), np.zeros(shape, dtype=np.uint8))


@pytest.mark.parametrize("name", CALLS)
def test_pixels_that_are_not_contiguous_are_a_value_error(name):
    wide = np.zeros((5, 12), dtype=np.uint8)
    with pytest.raises(ValueError, match="contiguous"):
        CALLS[name](wide[:, ::2], GOOD)
    with pytest.raises(ValueError, match="contiguous"):
        CALLS[name](np.asfortranarray(GOOD), GOOD)


@pytest.mark.parametrize("name", TWO_IMAGES)
def test_images_of_two_shapes_are_a_value_error(name):
    with pytest.raises(ValueError, match=r"is 6 x 5 \(lines x pixels\), but .* is 5 x 6"):
        CALLS[name](GOOD, np.zeros((6, 5), dtype=np.uint8))


@pytest.mark.parametrize("name", CALLS)
def test_out_of_another_shape_or_dtype_is_refused(name):
    with pytest.raises(ValueError, match="out is 5 x 5"):
        CALLS[name](GOOD, GOOD, out=np.zeros((5, 5), dtype=np.uint8))
    with pytest.raises(TypeError, match="out must be a uint8 array"):
        CALLS[name](GOOD, GOOD, out=np.zeros((5, 6), dtype=np.int16))


@pytest.mark.parametrize("name", CALLS)
def test_a_read_only_out_is_a_value_error(name):
    out = np.zeros((5, 6), dtype=np.uint8)
    out.flags.writeable = False
    with pytest.raises(ValueError, match="out is read-only"):
        CALLS[name](GOOD, GOOD.copy(), out=out)
    # bytes are read-only too.
    with pytest.raises(ValueError, match="read-only"):
        CALLS[name](GOOD, GOOD.copy(), out=memoryview(bytes(30)).cast("B", (5, 6)))


@pytest.mark.parametrize("name", ["kernel3x3", "median3x3", "texture3x3", "smooth3x3", "roberts"])
def test_a_filter_refuses_an_out_that_shares_its_input(name):
    a = np.zeros((8, 6), dtype=np.uint8)
    for out in (a, a[::-1], a[:5]):
        with pytest.raises(ValueError, match="shares memory"):
            CALLS[name](a[:5] if out.shape[0] == 5 else a, None, out=out)


@pytest.mark.parametrize("name", TWO_IMAGES)
def test_a_two_image_operation_refuses_an_out_that_overlaps_an_input_otherwise(name):
    a = np.zeros((6, 6), dtype=np.uint8)
    b = np.zeros((5, 6), dtype=np.uint8)
    with pytest.raises(ValueError, match="shares memory"):
        CALLS[name](a[:5], b, out=a[1:])


@pytest.mark.parametrize("name", CALLS)
@pytest.mark.parametrize("nodata, error, message", [
    (256, ValueError, "pixel value 0-255"),
    (-1, ValueError, "pixel value 0-255"),
    (0.5, ValueError, "pixel value 0-255"),
    (True, TypeError, "not a bool"),
    (np.zeros((5, 6), dtype=np.uint8), TypeError, "bool array"),
    (np.zeros((6, 5), dtype=bool), ValueError, "is 6 x 5"),
    ("0", TypeError, ""),
])
def test_a_nodata_that_is_neither_a_value_nor_a_mask_is_refused(name, nodata, error, message):
    with pytest.raises(error, match=message):
        CALLS[name](GOOD, GOOD, nodata=nodata)


@pytest.mark.parametrize("weights, message", [
    ([1] * 8, "nine whole numbers"),
    ([1] * 8 + [40000], "-32768 ... 32767"),
])
def test_kernel_weights_are_nine_16_bit_numbers(weights, message):
    with pytest.raises(ValueError, match=message):
        sparn.kernel3x3(GOOD, weights)


@pytest.mark.parametrize("call", [
    lambda: sparn.kernel3x3(GOOD, [1.5] + [1] * 8),
    lambda: sparn.kernel3x3(GOOD, [1] * 9, divisor=2.5),
    lambda: sparn.kernel3x3(GOOD, [1] * 9, offset=0.5),
    lambda: sparn.mask(GOOD, GOOD, 10.5, 20),
])
def test_a_whole_number_given_as_a_float_is_a_type_error_not_cut(call):
    with pytest.raises(TypeError):
        call()


def test_a_kernel_divisor_of_0_is_refused():
    with pytest.raises(ValueError, match="divisor must not be 0"):
        sparn.kernel3x3(GOOD, [1] * 9, divisor=0)


@pytest.mark.parametrize("low, high", [(-1, 10), (0, 256)])
def test_a_mask_range_is_pixel_values(low, high):
    with pytest.raises(ValueError, match="pixel value 0-255"):
        sparn.mask(GOOD, GOOD, low, high)


def test_negative_threads_are_refused():
    with pytest.raises(ValueError, match="threads"):
        sparn.median3x3(GOOD, threads=-1)
