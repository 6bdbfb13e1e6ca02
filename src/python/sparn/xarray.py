"""The engines of sparn on xarray and dask arrays, of any size and chunking.

The functions of ``sparn`` on ``xarray.DataArray`` and ``dask.array.Array``
(numpy arrays pass through the same way): every result equals, byte for
byte, the whole-array result of the numpy function, whatever the chunks.
The filters run through ``dask.array.map_overlap`` with the halo their
window needs and no halo outside the array (``boundary="none"``), so the
chunks at the array's edges keep the workbench's borders: one pixel around
for the 3 x 3 filters, and for the gradient one line below and one pixel to
the right only. Chunks of one pixel are fine.

The last two dimensions are the lines and pixels (``y`` and ``x`` of a
rioxarray array); every index of the dimensions before them (``band``,
``time``) is an image of its own. A DataArray's result keeps its
coordinates and attributes, and so the CRS of a rioxarray array, but not its
no-data value (``_FillValue``), which would mean something else in the
result; operations whose result is no longer the input's quantity (texture,
gradient, an edge kernel, the two-image operations) drop its scale, offset
and units too.

No-data keeps ``uint8`` and a mask: with ``nodata=`` (a value 0-255, or a
boolean array, DataArray or dask array that is True where a pixel is no-data;
for a rioxarray array ``nodata=data.rio.nodata``) a function returns the pair
``(result, nodata_mask)``, both of the input's kind and shape. (``.where()``
and ``masked=True`` would turn the data into float64.)

Reading, filtering and writing a GeoTIFF lazily, on a dask.distributed
cluster (a script that starts workers needs ``if __name__ == "__main__":``)::

    import rioxarray
    import sparn.xarray
    from dask.distributed import Client, LocalCluster, Lock

    if __name__ == "__main__":
        with LocalCluster(n_workers=4, threads_per_worker=1) as cluster, Client(cluster) as client:
            scene = rioxarray.open_rasterio("scene.tif", chunks=(1, 2000, 2000), lock=False)
            median = sparn.xarray.median3x3(scene)
            median.rio.to_raster("median.tif", tiled=True, lock=Lock("rio", client=client))
"""

import operator

import dask.array as _da
import numpy as _np
import xarray as _xr

import sparn as _sparn

from . import _engines

__all__ = ["kernel3x3", "median3x3", "texture3x3", "smooth3x3", "roberts", "ndvi", "ratio", "mask", "arith"]

# What a result no longer means once its values are another quantity.
_UNIT_ATTRIBUTES = ("scale_factor", "add_offset", "units")


def _engine_call(name, image, out, nodata, arguments):
    """One 2-D image through the filter engine name, into out."""
    engine = getattr(_engines, name)
    if name == "kernel3x3":
        weights, divisor, offset = arguments
        engine(image, weights, out, divisor, offset, nodata, 1)
    else:
        engine(image, out, nodata, 1)


def _filter_block(block, *mask_block, engine, arguments, nodata_value):
    """The filter over every image of a block (with its halo), one at a time."""
    out = _np.empty(block.shape, dtype=_np.uint8)
    if block.size == 0:
        return out
    block = _np.ascontiguousarray(block)
    for index in _np.ndindex(block.shape[:-2]):
        nodata = _np.ascontiguousarray(mask_block[0][index]) if mask_block else nodata_value
        _engine_call(engine, block[index], out[index], nodata, arguments)
    return out


def _pair_block(a, b, *masks, engine, arguments, nodata_values, mask_inputs):
    """The two-image operation over every image of a pair of blocks.

    For each input, nodata_values holds its no-data value (or None), and
    mask_inputs whether its no-data comes instead as a mask block in masks
    (in the inputs' order)."""
    out = _np.empty(a.shape, dtype=_np.uint8)
    if a.size == 0:
        return out
    operation = getattr(_engines, engine)
    a = _np.ascontiguousarray(a)
    b = _np.ascontiguousarray(b)
    taken = iter([_np.ascontiguousarray(m) for m in masks])
    nodata = [next(taken) if given else value for value, given in zip(nodata_values, mask_inputs)]
    for index in _np.ndindex(a.shape[:-2]):
        of_image = [n[index] if isinstance(n, _np.ndarray) else n for n in nodata]
        operation(a[index], b[index], *arguments, out[index], of_image[0], of_image[1], 1)
    return out


def _values(data, name):
    """The array under data (numpy or dask), checked."""
    values = data.data if isinstance(data, _xr.DataArray) else data
    if not isinstance(values, (_np.ndarray, _da.Array)):
        raise TypeError(f"{name} must be an xarray.DataArray, a dask array or a numpy array, not {type(data).__name__}")
    if values.dtype != _np.uint8:
        raise TypeError(f"{name} must be uint8, not {values.dtype} (sparn converts nothing: cast it first)")
    if values.ndim < 2:
        raise ValueError(f"{name} must have at least two dimensions (lines, pixels), not {values.ndim}")
    return values


def _mask_values(nodata, values, name):
    """A no-data mask given as an array, as a numpy or dask bool array of values' shape."""
    mask = nodata.data if isinstance(nodata, _xr.DataArray) else nodata
    if not isinstance(mask, (_np.ndarray, _da.Array)):
        raise TypeError(f"the no-data of {name} must be a value 0-255 or a bool array, not {type(nodata).__name__}")
    if mask.dtype != bool:
        raise TypeError(f"the no-data mask of {name} must be bool (True where no-data), not {mask.dtype}")
    if mask.shape != values.shape:
        raise ValueError(f"the no-data mask of {name} is {mask.shape}, but {name} is {values.shape}")
    return mask


def _nodata_value(nodata, name):
    """A no-data value as a whole number 0-255 (a float that is whole, as GDAL reports one, too)."""
    if isinstance(nodata, (bool, _np.bool_)):
        raise TypeError(f"the no-data of {name} must be a value 0-255 or a bool array, not a bool")
    value = float(nodata)
    if not value.is_integer() or not 0 <= value <= 255:
        raise ValueError(f"the no-data of {name} must be a pixel value 0-255, not {nodata}")
    return int(value)


def _split_nodata(nodata, values, name):
    """(the value for the engine or None, the mask array or None, the result's no-data mask or None)."""
    if nodata is None:
        return None, None, None
    if isinstance(nodata, (_np.ndarray, _da.Array, _xr.DataArray)):
        mask = _mask_values(nodata, values, name)
        return None, mask, mask
    value = _nodata_value(nodata, name)
    return value, None, values == value


def _wrap(data, values, keeps_units):
    """values in data's kind: a DataArray like data, or the bare array."""
    if not isinstance(data, _xr.DataArray):
        return values
    result = data.copy(data=values)
    dropped = ("_FillValue", "missing_value") + (() if keeps_units else _UNIT_ATTRIBUTES)
    for key in dropped:
        result.attrs.pop(key, None)
        result.encoding.pop(key, None)
    return result


def _wrap_mask(data, mask):
    """A no-data mask in data's kind: a DataArray with data's coordinates and no attributes, or the bare array."""
    if not isinstance(data, _xr.DataArray):
        return mask
    result = data.copy(data=mask)
    result.attrs = {}
    result.encoding = {}
    result.name = f"{data.name}_nodata" if data.name is not None else "nodata"
    return result


def _filter(data, name, arguments, depth, nodata, keeps_units):
    """The filter name over data: through map_overlap with the halo depth
    (and none outside the array) for dask arrays, at once for numpy's."""
    values = _values(data, "data")
    value, mask, result_mask = _split_nodata(nodata, values, "data")
    lines, pixels = values.ndim - 2, values.ndim - 1
    if isinstance(values, _da.Array) or isinstance(mask, _da.Array):
        values = _da.asarray(values)
        arrays = [values]
        if mask is not None:
            arrays.append(_da.asarray(mask).rechunk(values.chunks))
        depths = {axis: 0 for axis in range(values.ndim)}
        depths[lines] = depth
        depths[pixels] = depth
        result = _da.map_overlap(
            _filter_block,
            *arrays,
            depth=depths,
            boundary="none",
            dtype=_np.uint8,
            meta=_np.array((), dtype=_np.uint8),
            align_arrays=False,
            engine=name,
            arguments=arguments,
            nodata_value=value,
        )
    else:
        result = _filter_block(values, *([mask] if mask is not None else []), engine=name, arguments=arguments,
                               nodata_value=value)
    wrapped = _wrap(data, result, keeps_units)
    if result_mask is None:
        return wrapped
    return wrapped, _wrap_mask(data, result_mask)


# The halo of the 3 x 3 filters: one line and one pixel on each side.
_AROUND = 1
# The gradient's: the line below and the pixel to the right only.
_BELOW_AND_RIGHT = (0, 1)


def kernel3x3(data, weights, *, divisor=None, offset=None, nodata=None):
    """sparn.kernel3x3 on a DataArray or dask array of any chunking (see sparn.kernel3x3 and this module)."""
    flat = _sparn._whole_numbers(weights)
    divisor = _sparn._whole_or_none(divisor)
    offset = _sparn._whole_or_none(offset)
    if len(flat) != 9:
        raise ValueError(f"weights must be nine whole numbers c1 ... c9 by rows, not {len(flat)}")
    # The sum of the weights as the engine keeps it, in 16 bits.
    total = (sum(flat) + 32768) % 65536 - 32768
    # Whether the result is still the input's quantity: a kernel divided by the sum of its weights, no offset.
    keeps_units = (divisor is None and total != 0) or (divisor is not None and divisor == total)
    keeps_units = keeps_units and (offset is None or offset == 0)
    return _filter(data, "kernel3x3", (flat, divisor, offset), _AROUND, nodata, keeps_units)


def median3x3(data, *, nodata=None):
    """sparn.median3x3 on a DataArray or dask array of any chunking (see sparn.median3x3 and this module)."""
    return _filter(data, "median3x3", (), _AROUND, nodata, True)


def texture3x3(data, *, nodata=None):
    """sparn.texture3x3 on a DataArray or dask array of any chunking (see sparn.texture3x3 and this module)."""
    return _filter(data, "texture3x3", (), _AROUND, nodata, False)


def smooth3x3(data, *, nodata=None):
    """sparn.smooth3x3 on a DataArray or dask array of any chunking (see sparn.smooth3x3 and this module)."""
    return _filter(data, "smooth3x3", (), _AROUND, nodata, True)


def roberts(data, *, nodata=None):
    """sparn.roberts on a DataArray or dask array of any chunking, with the
    gradient's one-sided halo (see sparn.roberts and this module)."""
    return _filter(data, "roberts", (), _BELOW_AND_RIGHT, nodata, False)


def _combine(a, b, name, arguments, nodata, names):
    """The two-image operation name over a and b, chunk by chunk (both in a's chunks)."""
    if isinstance(a, _xr.DataArray) and isinstance(b, _xr.DataArray):
        if a.dims != b.dims:
            raise ValueError(f"{names[1]} has the dimensions {b.dims}, but {names[0]} has {a.dims}")
        if a.shape != b.shape:
            raise ValueError(f"{names[1]} is {b.shape}, but {names[0]} is {a.shape}")
        # Two images of one shape whose coordinates differ do not lie on one another.
        _xr.align(a, b, join="exact")
    first = _values(a, names[0])
    second = _values(b, names[1])
    if first.shape != second.shape:
        raise ValueError(f"{names[1]} is {second.shape}, but {names[0]} is {first.shape}")
    first_nodata, second_nodata = _sparn._pair_nodata(nodata)
    first_value, first_given, first_mask = _split_nodata(first_nodata, first, names[0])
    second_value, second_given, second_mask = _split_nodata(second_nodata, second, names[1])
    given = [m for m in (first_given, second_given) if m is not None]
    block_arguments = {
        "engine": name,
        "arguments": arguments,
        "nodata_values": (first_value, second_value),
        "mask_inputs": (first_given is not None, second_given is not None),
    }
    lazy = [x for x in [first, second] + given if isinstance(x, _da.Array)]
    if lazy:
        # Every input in the chunks of the first lazy one.
        chunks = lazy[0].chunks
        arrays = [_da.asarray(x).rechunk(chunks) for x in [first, second] + given]
        result = _da.map_blocks(_pair_block, *arrays, dtype=_np.uint8, meta=_np.array((), dtype=_np.uint8),
                                **block_arguments)
    else:
        result = _pair_block(first, second, *given, **block_arguments)
    wrapped = _wrap(a, result, False)
    masks = [m for m in (first_mask, second_mask) if m is not None]
    if not masks:
        return wrapped
    result_mask = masks[0] | masks[1] if len(masks) == 2 else masks[0]
    return wrapped, _wrap_mask(a, result_mask)


def ndvi(nir, red, *, nodata=None):
    """sparn.ndvi on DataArrays or dask arrays of one shape (see sparn.ndvi and this module).

    nodata: one for both bands or a pair (nir's, red's); with it the result
    is (ndvi, nodata_mask), no-data where either band is."""
    return _combine(nir, red, "ndvi", (), nodata, ("nir", "red"))


def ratio(a, b, gain, offset, *, nodata=None):
    """sparn.ratio on DataArrays or dask arrays of one shape (see sparn.ratio and this module)."""
    return _combine(a, b, "ratio", (float(gain), float(offset)), nodata, ("a", "b"))


def mask(first, second, low, high, *, nodata=None):
    """sparn.mask on DataArrays or dask arrays of one shape (see sparn.mask and this module)."""
    return _combine(first, second, "mask", (operator.index(low), operator.index(high)), nodata, ("first", "second"))


def arith(a, b, ka=1.0, kb=2.0, kc=3.0, *, nodata=None):
    """sparn.arith on DataArrays or dask arrays of one shape (see sparn.arith and this module)."""
    return _combine(a, b, "arith", (float(ka), float(kb), float(kc)), nodata, ("a", "b"))
