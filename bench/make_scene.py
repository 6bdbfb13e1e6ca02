#!/usr/bin/python3
# A georeferenced 8-bit GeoTIFF of a scene's size for the scene benchmark:
# smooth fields with noise over them, different for each seed.
# usage: make_scene.py OUT PIXELS SEED
import sys

import numpy
from osgeo import gdal, osr

target, size, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random = numpy.random.default_rng(seed)
out = gdal.GetDriverByName("GTiff").Create(target, size, size, 1, gdal.GDT_Byte)
out.SetGeoTransform([300000, 10, 0, 5000000, 0, -10])
srs = osr.SpatialReference()
srs.ImportFromEPSG(32633)
out.SetProjection(srs.ExportToWkt())
band = out.GetRasterBand(1)
x = numpy.arange(size)
for first in range(0, size, 1000):
    y = numpy.arange(first, min(size, first + 1000))[:, None]
    fields = 128 + 60 * numpy.sin(x / (200 + 40 * seed)) * numpy.cos(y / (300 + 20 * seed))
    lines = numpy.clip(fields + random.normal(0, 20, (len(y), size)), 0, 255).astype(numpy.uint8)
    band.WriteArray(lines, 0, first)
out = None
