"""The engines of the sparn workbench on numpy arrays.

Every function takes 2-D ``uint8`` arrays (lines, pixels) and gives the very
bytes the workbench and the command-line tools ``sparn-filter`` and
``sparn-calc`` give for the same image: the same line code runs underneath.

- The filters keep the workbench's borders: ``kernel3x3``, ``median3x3``,
  ``texture3x3`` and ``smooth3x3`` copy the first and last line and the
  first and last pixel of every line; ``roberts`` (the gradient) copies the
  last line and the last pixel of every line.
- The two-image operations ``ndvi``, ``ratio``, ``mask`` and ``arith`` take
  two images of one shape, pixel by pixel.

Arrays are used where they lie, through the buffer protocol: a line may have
any stride (a slice ``a[10:500]`` or ``a[::2]`` is fine), but the pixels of a
line must be contiguous. Nothing is ever converted or copied behind your
back: another dtype raises ``TypeError``, another shape ``ValueError``; cast
first (``a.astype(numpy.uint8)``) where that is what you mean. The work runs
without the GIL, on ``threads`` threads (1 by default, 0 for one per core).

No-data follows the tools' rule. Give it as ``nodata=``: a pixel value
0-255, or a boolean array of the image's shape that is True where a pixel is
no-data; or pass a ``numpy.ma.MaskedArray`` of ``uint8``. The result is then a
``numpy.ma.MaskedArray``: ``uint8`` values and a mask, never floats. A filter's
result is no-data exactly where its input is (the centre pixel decides; a
no-data pixel keeps its value), and its windows take only their valid
pixels; a two-image result is no-data where either input is.

``sparn.xarray`` runs the same functions on ``xarray.DataArray`` and
``dask.array`` arrays of any chunking, to the same bytes.
"""

import numbers
import operator

import numpy as _np

from . import _engines

__all__ = ["kernel3x3", "median3x3", "texture3x3", "smooth3x3", "roberts", "ndvi", "ratio", "mask", "arith"]
# The project's one version, put here by the build.
__version__ = "@PROJECT_VERSION@"


def _nodata_value(nodata):
    """A no-data value as a whole number for the engine; other arguments pass unchanged."""
    if isinstance(nodata, (bool, _np.bool_)):
        raise TypeError("nodata must be None, a value 0-255 or a bool array, not a bool")
    if isinstance(nodata, numbers.Integral):
        return int(nodata)
    if isinstance(nodata, numbers.Real):
        # rioxarray and GDAL report a byte band's no-data as a float.
        if not float(nodata).is_integer():
            raise ValueError(f"nodata must be a pixel value 0-255, not {nodata}")
        return int(nodata)
    return nodata


def _split(image, nodata):
    """The pixels of image, the no-data argument for the engine and the
    no-data mask of the result (None when there is no no-data).

    A masked array gives its data, zero-copy, and its mask; nodata, when
    given as well, adds its pixels to the mask."""
    mask = None
    if isinstance(image, _np.ma.MaskedArray):
        mask = _np.ma.getmaskarray(image)
        image = image.data
    nodata = _nodata_value(nodata)
    if nodata is None:
        return image, mask, mask
    if isinstance(nodata, int):
        if mask is None:
            # The engine tests the value itself; the mask is for the result only.
            return image, nodata, _LazyValueMask(image, nodata)
        nodata = mask | (_np.asarray(image) == nodata)
    elif mask is not None:
        nodata = mask | _np.asarray(nodata)
    return image, nodata, nodata


class _LazyValueMask:
    """The mask of the pixels equal to a no-data value, made only once the engine has checked its arguments."""

    def __init__(self, image, value):
        """Remembers the image and the value; nothing is computed yet."""
        self.image = image
        self.value = value

    def array(self):
        """The mask: True where the image holds the value."""
        return _np.asarray(self.image) == self.value


def _mask_array(mask):
    """A no-data mask of its own: the pixels of a value, or a copy of a given mask."""
    if isinstance(mask, _LazyValueMask):
        return mask.array()
    return _np.array(mask, dtype=bool, copy=True)


def _result(out, *masks):
    """out as it is, or as a masked array when an input had no-data."""
    given = [m for m in masks if m is not None]
    if not given:
        return out
    mask = _mask_array(given[0])
    for other in given[1:]:
        mask |= _mask_array(other)
    return _np.ma.MaskedArray(out, mask=mask, copy=False)


def _whole_numbers(weights):
    """The weights by rows as whole numbers; a float raises TypeError rather than being cut."""
    return [operator.index(w) for w in _np.asarray(weights).reshape(-1).tolist()]


def _whole_or_none(value):
    return None if value is None else operator.index(value)


def kernel3x3(a, weights, out=None, *, divisor=None, offset=None, nodata=None, threads=1):
    """The 3 x 3 kernel filter of the workbench's "3x3 Filter." (sparn-filter 3x3).

    weights are the nine coefficients c1 ... c9 by rows (c1-c3 the line
    above), whole numbers in -32768 ... 32767; a 3 x 3 array is taken by rows.
    The weighted sum is kept in 16 bits as the workbench keeps it, divided by
    the divisor truncating toward zero, the offset added and the result
    clipped to 0 ... 255. The divisor is the sum of the weights and the offset
    0, unless the weights sum to 0: then divisor 1 and offset 128 (an edge
    kernel centres its results); divisor= and offset= give others.

    With no-data, a kernel whose divisor is the sum of its weights takes the
    sum and the divisor over the valid pixels of each window alone; any other
    kernel (an edge kernel) keeps the centre's value in a window with a
    no-data pixel, as the border keeps it.

    a: 2-D uint8 array; out: a writable uint8 array of a's shape, apart from
    a, to write into (returned); nodata: see the module; threads: 1, or 0 for
    one per core. Returns out, or a new array.
    """
    pixels, engine_nodata, result_mask = _split(a, nodata)
    result = _engines.kernel3x3(pixels, _whole_numbers(weights), out, _whole_or_none(divisor), _whole_or_none(offset),
                                engine_nodata, threads)
    return _result(result, result_mask)


def median3x3(a, out=None, *, nodata=None, threads=1):
    """The 3 x 3 median of the workbench's "Median Filter." (sparn-filter median).

    Each pixel but the border becomes the fifth of the nine values of its
    3 x 3 neighbourhood in ascending order. With no-data, the middle of the
    valid values of the window (for an even count the mean of the two middle
    ones, a half rounded up).

    a: 2-D uint8 array; out: a writable uint8 array of a's shape, apart from
    a (returned); nodata: see the module; threads: 1, or 0 for one per core.
    """
    pixels, engine_nodata, result_mask = _split(a, nodata)
    return _result(_engines.median3x3(pixels, out, engine_nodata, threads), result_mask)


def texture3x3(a, out=None, *, nodata=None, threads=1):
    """The 3 x 3 texture of the workbench's "Texture Filter." (sparn-filter texture).

    Each pixel but the border becomes the population variance of its 3 x 3
    neighbourhood (not its square root), rounded and clipped to 0 ... 255.
    With no-data, the variance of the valid values of the window.

    a: 2-D uint8 array; out: a writable uint8 array of a's shape, apart from
    a (returned); nodata: see the module; threads: 1, or 0 for one per core.
    """
    pixels, engine_nodata, result_mask = _split(a, nodata)
    return _result(_engines.texture3x3(pixels, out, engine_nodata, threads), result_mask)


def smooth3x3(a, out=None, *, nodata=None, threads=1):
    """The workbench's "Smooth." (sparn-filter smooth) over the whole image.

    Each pixel but the border becomes the mean of its 3 x 3 neighbourhood,
    rounded to the nearest integer. With no-data, the mean of the valid
    values of the window, a half rounded up.

    a: 2-D uint8 array; out: a writable uint8 array of a's shape, apart from
    a (returned); nodata: see the module; threads: 1, or 0 for one per core.
    """
    pixels, engine_nodata, result_mask = _split(a, nodata)
    return _result(_engines.smooth3x3(pixels, out, engine_nodata, threads), result_mask)


def roberts(a, out=None, *, nodata=None, threads=1):
    """The workbench's "Gradients." (sparn-filter gradient): the Roberts cross.

    Pixel (y, x) becomes |a[y, x] - a[y+1, x+1]| + |a[y+1, x] - a[y, x+1]|
    modulo 256: the sum reaches 510 and its low 8 bits are kept, as the
    workbench keeps them (a step from 0 to 255 gives 254). The result sits
    at the upper-left pixel of each 2 x 2 block: the last line and the last
    pixel of every line keep their values. With no-data, a block with a
    no-data pixel keeps its upper-left pixel's value.

    a: 2-D uint8 array; out: a writable uint8 array of a's shape, apart from
    a (returned); nodata: see the module; threads: 1, or 0 for one per core.
    """
    pixels, engine_nodata, result_mask = _split(a, nodata)
    return _result(_engines.roberts(pixels, out, engine_nodata, threads), result_mask)


def _pair_nodata(nodata):
    """nodata for both images, or a pair (for the first, for the second)."""
    if isinstance(nodata, tuple):
        if len(nodata) != 2:
            raise ValueError("nodata must be one no-data for both images or a pair (first's, second's)")
        return nodata
    return nodata, nodata


def _combine(engine, a, b, out, nodata, threads, *arguments):
    """A two-image engine over a and b, with each one's no-data, as a masked array where either has some."""
    first_nodata, second_nodata = _pair_nodata(nodata)
    a, a_engine, a_mask = _split(a, first_nodata)
    b, b_engine, b_mask = _split(b, second_nodata)
    result = engine(a, b, *arguments, out, a_engine, b_engine, threads)
    return _result(result, a_mask, b_mask)


def ndvi(nir, red, out=None, *, nodata=None, threads=1):
    """The workbench's NDVI (sparn-calc ndvi): 256 (nir - red) / (nir + red).

    The value is truncated toward zero and clipped to 0 ... 255: a negative
    NDVI (water) gives 0, and a pixel where both bands are 0 gives 255.

    nir, red: 2-D uint8 arrays of one shape; out: a writable uint8 array of
    that shape (it may be nir or red itself; returned); nodata: one no-data
    for both bands or a pair (nir's, red's), see the module; threads: 1, or 0
    for one per core.
    """
    return _combine(_engines.ndvi, nir, red, out, nodata, threads)


def ratio(a, b, gain, offset, out=None, *, nodata=None, threads=1):
    """The workbench's band ratio (sparn-calc ratio): gain * a / b + offset.

    Computed in single precision, truncated toward zero and clipped to
    0 ... 255; a pixel where b is 0 gives 255. gain and offset are taken as
    32-bit floats, as the tool reads them (the workbench's starting box on
    the ratio scattergram gives gain 240.28923 and offset -116.139793).

    a, b: 2-D uint8 arrays of one shape; out: a writable uint8 array of that
    shape (it may be a or b itself; returned); nodata: one for both or a pair
    (a's, b's), see the module; threads: 1, or 0 for one per core.
    """
    return _combine(_engines.ratio, a, b, out, nodata, threads, float(gain), float(offset))


def mask(first, second, low, high, out=None, *, nodata=None, threads=1):
    """The workbench's masking (sparn-calc mask): second where first lies in low ... high, else 0.

    low, high: pixel values 0-255 of first. first, second: 2-D uint8 arrays
    of one shape; out: a writable uint8 array of that shape (it may be first
    or second itself; returned); nodata: one for both or a pair (first's,
    second's), see the module; threads: 1, or 0 for one per core.
    """
    return _combine(_engines.mask, first, second, out, nodata, threads, operator.index(low), operator.index(high))


def arith(a, b, ka=1.0, kb=2.0, kc=3.0, out=None, *, nodata=None, threads=1):
    """The workbench's image arithmetic (sparn-calc arith): ka * a + kb * b + kc.

    Rounded half up and clipped to 0 ... 255; the coefficients default to
    the form's 1, 2 and 3. a, b: 2-D uint8 arrays of one shape; out: a
    writable uint8 array of that shape (it may be a or b itself; returned);
    nodata: one for both or a pair (a's, b's), see the module; threads: 1,
    or 0 for one per core.
    """
    return _combine(_engines.arith, a, b, out, nodata, threads, float(ka), float(kb), float(kc))
