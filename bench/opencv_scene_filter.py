#!/usr/bin/python3
# The nearest OpenCV equivalent of each of sparn-filter's filters, file to
# file as a user writes it: the band read with GDAL, filtered by OpenCV,
# written with GDAL as an uncompressed GeoTIFF with the scene's place.
# usage: opencv_scene_filter.py median|3x3|texture|smooth|gradient IN OUT
import sys

import cv2
import numpy
from osgeo import gdal

operation, source, target = sys.argv[1:4]
scene = gdal.Open(source)
pixels = scene.GetRasterBand(1).ReadAsArray()
if operation == "median":
    result = cv2.medianBlur(pixels, 3)
elif operation == "3x3":
    kernel = numpy.arange(1, 10, dtype=numpy.float32).reshape(3, 3) / 45
    result = cv2.filter2D(pixels, -1, kernel, borderType=cv2.BORDER_REPLICATE)
elif operation == "smooth":
    result = cv2.blur(pixels, (3, 3), borderType=cv2.BORDER_REPLICATE)
elif operation == "texture":
    values = pixels.astype(numpy.float32)
    mean = cv2.blur(values, (3, 3), borderType=cv2.BORDER_REPLICATE)
    squares = cv2.blur(values * values, (3, 3), borderType=cv2.BORDER_REPLICATE)
    result = numpy.clip(numpy.rint(squares - mean * mean), 0, 255).astype(numpy.uint8)
elif operation == "gradient":
    values = pixels.astype(numpy.int16)
    first = cv2.filter2D(values, -1, numpy.array([[1, 0], [0, -1]], numpy.float32), anchor=(0, 0))
    second = cv2.filter2D(values, -1, numpy.array([[0, 1], [-1, 0]], numpy.float32), anchor=(0, 0))
    result = ((numpy.abs(first) + numpy.abs(second)) & 255).astype(numpy.uint8)
else:
    sys.exit("no filter " + operation)
out = gdal.GetDriverByName("GTiff").Create(target, scene.RasterXSize, scene.RasterYSize, 1, gdal.GDT_Byte)
out.SetGeoTransform(scene.GetGeoTransform())
out.SetProjection(scene.GetProjection())
out.GetRasterBand(1).WriteArray(result)
out = None
