"""The functions of sparn on small numpy arrays whose results are worked out
by hand from the workbench's rules, and on arrays as numpy lays them out:
strided lines, views, other buffers, out= and threads."""

import sys
import threading
import time

import numpy as np
import pytest

import sparn

FILTERS = {
    "kernel3x3": lambda a, **k: sparn.kernel3x3(a, [1, 2, 3, 4, 5, 6, 7, 8, 9], **k),
    "median3x3": sparn.median3x3,
    "texture3x3": sparn.texture3x3,
    "smooth3x3": sparn.smooth3x3,
    "roberts": sparn.roberts,
}
OPERATIONS = {
    "ndvi": sparn.ndvi,
    "ratio": lambda a, b, **k: sparn.ratio(a, b, 240.28923, -116.139793, **k),
    "mask": lambda a, b, **k: sparn.mask(a, b, 50, 180, **k),
    "arith": sparn.arith,
}


def window(values):
    return np.array(values, dtype=np.uint8).reshape(3, 3)


# The centre of one 3 x 3 window, the rest of it being the border that stays.
CENTRES = [
    ("median of four 0s and five 255s", sparn.median3x3, [0, 0, 0, 0, 255, 255, 255, 255, 255], 255),
    ("median of 1 ... 9 in any order", sparn.median3x3, [9, 3, 5, 1, 7, 2, 8, 4, 6], 5),
    ("texture of a flat window", sparn.texture3x3, [77] * 9, 0),
    ("texture of five 0s and four 255s, clipped", sparn.texture3x3, [0, 255, 0, 255, 0, 255, 0, 255, 0], 255),
    ("texture of 0 ... 8: 60 / 9 rounds to 7", sparn.texture3x3, [0, 1, 2, 3, 4, 5, 6, 7, 8], 7),
    ("smoothing rounds 5 / 9 up", sparn.smooth3x3, [0, 0, 0, 0, 0, 0, 0, 2, 3], 1),
    ("smoothing rounds 4 / 9 down", sparn.smooth3x3, [0, 0, 0, 0, 0, 0, 0, 1, 3], 0),
    ("the identity kernel", lambda a: sparn.kernel3x3(a, [0, 0, 0, 0, 1, 0, 0, 0, 0]), [9, 9, 9, 9, 42, 9, 9, 9, 9], 42),
    ("an edge kernel on a flat window gives 128", lambda a: sparn.kernel3x3(a, [-1, -1, -1, -1, 8, -1, -1, -1, -1]),
     [60] * 9, 128),
    ("an edge kernel clips at 255", lambda a: sparn.kernel3x3(a, [-1, -1, -1, -1, 8, -1, -1, -1, -1]),
     [0, 0, 0, 0, 100, 0, 0, 0, 0], 255),
    ("an edge kernel clips at 0", lambda a: sparn.kernel3x3(a, [-1, -1, -1, -1, 8, -1, -1, -1, -1]),
     [100, 100, 100, 100, 0, 100, 100, 100, 100], 0),
    ("-7 / 2 truncates to -3, offset 10 added", lambda a: sparn.kernel3x3(a, [0, 0, 0, 0, -7, 0, 0, 0, 0], divisor=2,
                                                                            offset=10), [0, 0, 0, 0, 1, 0, 0, 0, 0], 7),
    ("1 ... 9 divided by their sum 45", lambda a: sparn.kernel3x3(a, [1, 2, 3, 4, 5, 6, 7, 8, 9]), [45] * 9, 45),
]


@pytest.mark.parametrize("what, function, values, centre", CENTRES, ids=[c[0] for c in CENTRES])
def test_the_centre_of_a_window(what, function, values, centre):
    a = window(values)
    result = function(a)
    assert result[1, 1] == centre
    # Everything else is the border, which the 3 x 3 filters copy.
    border = np.ones((3, 3), dtype=bool)
    border[1, 1] = False
    np.testing.assert_array_equal(result[border], a[border])


def test_the_gradient_keeps_510_modulo_256_and_copies_the_last_line_and_pixel():
    step = np.array([[0, 255, 255], [0, 255, 255], [0, 255, 255]], dtype=np.uint8)
    np.testing.assert_array_equal(sparn.roberts(step), [[254, 0, 255], [254, 0, 255], [0, 255, 255]])
    flat = np.full((4, 5), 9, dtype=np.uint8)
    expected = np.zeros((4, 5), dtype=np.uint8)
    expected[-1, :] = 9
    expected[:, -1] = 9
    np.testing.assert_array_equal(sparn.roberts(flat), expected)


@pytest.mark.parametrize("name", FILTERS)
@pytest.mark.parametrize("shape", [(1, 9), (2, 9), (7, 1), (7, 2), (0, 5), (5, 0)])
def test_images_too_small_for_a_window_pass_unchanged(name, shape):
    if name == "roberts" and shape in ((2, 9), (7, 2)):
        pytest.skip("two lines or two pixels are a 2 x 2 block for the gradient")
    a = (np.arange(np.prod(shape)) * 37 % 256).astype(np.uint8).reshape(shape)
    np.testing.assert_array_equal(FILTERS[name](a), a)


def test_the_gradient_of_two_lines_computes_the_first():
    a = np.array([[0, 200, 10], [100, 0, 30]], dtype=np.uint8)
    # |0 - 0| + |100 - 200| = 100; |200 - 30| + |0 - 10| = 180.
    np.testing.assert_array_equal(sparn.roberts(a), [[100, 180, 10], [100, 0, 30]])


TWO_IMAGE_CASES = [
    ("ndvi of 200 and 50: 256 x 150 / 250 truncated", lambda a, b: sparn.ndvi(a, b), 200, 50, 153),
    ("ndvi of water is 0", lambda a, b: sparn.ndvi(a, b), 50, 200, 0),
    ("ndvi where both are 0 is 255", lambda a, b: sparn.ndvi(a, b), 0, 0, 255),
    ("ratio over 0 is 255", lambda a, b: sparn.ratio(a, b, 10, 5), 100, 0, 255),
    ("ratio 10 x 100 / 50 + 5", lambda a, b: sparn.ratio(a, b, 10, 5), 100, 50, 25),
    ("mask below the range", lambda a, b: sparn.mask(a, b, 50, 180), 49, 77, 0),
    ("mask at the range's low end", lambda a, b: sparn.mask(a, b, 50, 180), 50, 77, 77),
    ("mask at the range's high end", lambda a, b: sparn.mask(a, b, 50, 180), 180, 77, 77),
    ("mask above the range", lambda a, b: sparn.mask(a, b, 50, 180), 181, 77, 0),
    ("arith 1 a + 2 b + 3", lambda a, b: sparn.arith(a, b), 10, 20, 53),
    ("arith clips at 255", lambda a, b: sparn.arith(a, b), 200, 200, 255),
    ("arith clips at 0", lambda a, b: sparn.arith(a, b, 1, -1, 0), 10, 20, 0),
    ("arith rounds a half up", lambda a, b: sparn.arith(a, b, 0.5, 0, 0), 1, 0, 1),
]


@pytest.mark.parametrize("what, function, a, b, expected", TWO_IMAGE_CASES, ids=[c[0] for c in TWO_IMAGE_CASES])
def test_a_two_image_operation_pixel(what, function, a, b, expected):
    result = function(np.full((2, 3), a, dtype=np.uint8), np.full((2, 3), b, dtype=np.uint8))
    np.testing.assert_array_equal(result, np.full((2, 3), expected))


# No-data in a window: the valid pixels alone count, as GRASS r.neighbors takes them.
X = -1  # a no-data pixel in the cases below
NODATA_CENTRES = [
    ("median of 1 ... 8: the mean of 4 and 5, a half up", sparn.median3x3, [1, 2, 3, 4, 5, 6, 7, 8, X], 5),
    ("median of three valid values", sparn.median3x3, [X, X, 200, X, 10, X, X, 90, X], 90),
    ("smoothing's mean of 1 ... 8, a half up", sparn.smooth3x3, [1, 2, 3, 4, 5, 6, 7, 8, X], 5),
    ("texture of 1 ... 8: 5.25 rounds to 5", sparn.texture3x3, [1, 2, 3, 4, 5, 6, 7, 8, X], 5),
    ("a kernel divided by the sum of its valid weights: 204 / 36", lambda a, **k: sparn.kernel3x3(
        a, [1, 2, 3, 4, 5, 6, 7, 8, 9], **k), [1, 2, 3, 4, 5, 6, 7, 8, X], 5),
    ("an edge kernel keeps the centre where a neighbour is no-data", lambda a, **k: sparn.kernel3x3(
        a, [-1, -1, -1, -1, 8, -1, -1, -1, -1], **k), [1, 2, 3, 4, 5, 6, 7, 8, X], 5),
    ("a no-data centre keeps its value", sparn.median3x3, [0, 0, 0, 0, 99, 0, 0, 0, 0], 99),
]


@pytest.mark.parametrize("what, function, values, centre", NODATA_CENTRES, ids=[c[0] for c in NODATA_CENTRES])
def test_the_centre_of_a_window_with_nodata(what, function, values, centre):
    nodata = np.array([v == X for v in values]).reshape(3, 3)
    if "no-data centre" in what:
        nodata = np.zeros((3, 3), dtype=bool)
        nodata[1, 1] = True
    a = np.array([0 if v == X else v for v in values], dtype=np.uint8).reshape(3, 3)
    result = function(a, nodata=nodata)
    assert isinstance(result, np.ma.MaskedArray) and result.dtype == np.uint8
    assert result.data[1, 1] == centre
    # The result is no-data exactly where the input is.
    np.testing.assert_array_equal(result.mask, nodata)


def test_the_gradient_keeps_the_upper_left_pixel_of_a_block_with_nodata():
    a = np.array([[10, 50, 0], [90, 30, 0], [0, 0, 0]], dtype=np.uint8)
    nodata = np.zeros((3, 3), dtype=bool)
    nodata[1, 1] = True
    result = sparn.roberts(a, nodata=nodata)
    # Every 2 x 2 block but the last line's and last pixel's touches (1, 1).
    np.testing.assert_array_equal(result.data, [[10, 50, 0], [90, 30, 0], [0, 0, 0]])
    np.testing.assert_array_equal(result.mask, nodata)


@pytest.mark.parametrize("name", OPERATIONS)
def test_a_two_image_result_is_nodata_where_either_input_is(name):
    a = np.array([[100, 0, 120], [130, 140, 0]], dtype=np.uint8)
    b = np.array([[0, 60, 70], [80, 0, 90]], dtype=np.uint8)
    result = OPERATIONS[name](a, b, nodata=0)
    np.testing.assert_array_equal(result.mask, [[True, True, False], [False, True, True]])
    # The bytes are the workbench's at every pixel, no-data or not: the mask alone says which mean nothing.
    np.testing.assert_array_equal(result.data, OPERATIONS[name](a, b))
    first_only = OPERATIONS[name](a, b, nodata=(0, None))
    np.testing.assert_array_equal(first_only.mask, a == 0)


def test_a_masked_array_is_its_data_and_its_mask():
    rng = np.random.default_rng(7)
    a = rng.integers(0, 256, (40, 30), dtype=np.uint8)
    by_value = sparn.smooth3x3(a, nodata=0)
    by_mask = sparn.smooth3x3(np.ma.masked_equal(a, 0))
    np.testing.assert_array_equal(by_value.data, by_mask.data)
    np.testing.assert_array_equal(by_value.mask, by_mask.mask)
    # A float no-data value that is whole, as GDAL reports a byte band's, is that value.
    np.testing.assert_array_equal(sparn.smooth3x3(a, nodata=0.0).data, by_value.data)


@pytest.mark.parametrize("name", FILTERS)
def test_strided_lines_and_other_buffers_are_read_where_they_lie(name):
    rng = np.random.default_rng(8)
    big = rng.integers(0, 256, (80, 70), dtype=np.uint8)
    function = FILTERS[name]
    for view in (big[::3], big[::-1], big[5:60, 7:50]):
        np.testing.assert_array_equal(function(view), function(np.ascontiguousarray(view)))
    # Any object with the buffer protocol, not only numpy's, and read-only ones too.
    for buffer in (bytearray(big.tobytes()), big.tobytes()):
        lines = memoryview(buffer).cast("B", big.shape)
        np.testing.assert_array_equal(function(lines), function(big))


@pytest.mark.parametrize("name", FILTERS)
def test_out_is_written_in_place_and_nothing_beside_it(name):
    rng = np.random.default_rng(9)
    a = rng.integers(0, 256, (50, 40), dtype=np.uint8)
    canvas = np.full((100, 46), 7, dtype=np.uint8)
    out = canvas[::2, 3:43]
    returned = FILTERS[name](a, out=out)
    assert returned is out
    np.testing.assert_array_equal(out, FILTERS[name](a))
    untouched = np.ones(canvas.shape, dtype=bool)
    untouched[::2, 3:43] = False
    assert (canvas[untouched] == 7).all()


@pytest.mark.parametrize("name", OPERATIONS)
def test_a_two_image_result_may_overwrite_either_input(name):
    rng = np.random.default_rng(10)
    a = rng.integers(0, 256, (30, 20), dtype=np.uint8)
    b = rng.integers(0, 256, (30, 20), dtype=np.uint8)
    expected = OPERATIONS[name](a, b)
    first, second = a.copy(), b.copy()
    assert OPERATIONS[name](first, second, out=first) is first
    np.testing.assert_array_equal(first, expected)
    first, second = a.copy(), b.copy()
    OPERATIONS[name](first, second, out=second)
    np.testing.assert_array_equal(second, expected)


@pytest.mark.parametrize("name", list(FILTERS) + list(OPERATIONS))
@pytest.mark.parametrize("threads", [2, 7, 0])
def test_threads_give_the_bytes_of_one(name, threads):
    rng = np.random.default_rng(11)
    a = rng.integers(0, 256, (1001, 131), dtype=np.uint8)
    b = rng.integers(0, 256, (1001, 131), dtype=np.uint8)
    nodata = rng.random(a.shape) < 0.1
    if name in FILTERS:
        run = lambda **k: FILTERS[name](a, **k)  # noqa: E731
    else:
        run = lambda **k: OPERATIONS[name](a, b, **k)  # noqa: E731
    np.testing.assert_array_equal(run(threads=threads), run(threads=1))
    np.testing.assert_array_equal(run(threads=threads, nodata=nodata).data, run(threads=1, nodata=nodata).data)


@pytest.mark.parametrize("name", ["median3x3", "roberts", "ndvi"])
def test_the_work_runs_without_the_gil(name):
    # With a switch interval of minutes, Python hands the GIL to another
    # thread only where a thread lets it go. The worker calls the engine over
    # and over until told to stop (or for 5 s): the main thread gets to tell
    # it only if a call runs without the GIL.
    a = np.zeros((1000, 1000), dtype=np.uint8)
    out = np.empty_like(a)
    call = FILTERS.get(name) or (lambda x, **k: OPERATIONS[name](x, x, **k))
    started = threading.Event()
    stop = threading.Event()
    state = {"calls": 0, "gave_up": False}

    def work():
        deadline = time.monotonic() + 5.0
        started.set()
        while not stop.is_set():
            call(a, out=out)
            state["calls"] += 1
            if time.monotonic() > deadline:
                state["gave_up"] = True
                return

    interval = sys.getswitchinterval()
    sys.setswitchinterval(300.0)
    try:
        worker = threading.Thread(target=work)
        worker.start()
        started.wait()
        stop.set()
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    assert not state["gave_up"], f"the main thread ran only after {state['calls']} calls: they hold the GIL"
