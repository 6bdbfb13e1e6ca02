"""What the QGIS tests share: a QGIS profile of their own with the sparn plugin
enabled, qgis_process runs, the tools run directly, and small GeoTIFFs.

Run by ctest with Debian's /usr/bin/python3; the build gives the tools' folder,
the workbench and the plugin's folder in the environment.
"""

import os
import shutil
import subprocess
import tempfile

from osgeo import gdal, osr

gdal.UseExceptions()

TOOLS_DIR = os.environ["SPARN_TOOLS_DIR"]
WORKBENCH = os.environ["SPARN_WORKBENCH"]
PLUGIN_PARENT = os.environ["SPARN_PLUGIN_PARENT"]
QGIS_PROCESS = os.environ.get("SPARN_QGIS_PROCESS", "/usr/bin/qgis_process.bin")
TOOLS = ("sparn-filter", "sparn-calc", "sparn-convert")


class QgisProfile:
    """A private folder for one test class: the profile, the runtime folder, and the tools' folder the setting names."""

    def __init__(self, tools_folder=None, plugin_parent=PLUGIN_PARENT):
        self.root = tempfile.mkdtemp(prefix="sparn-qgis-")
        self.profiles = os.path.join(self.root, "profiles")
        self.runtime = os.path.join(self.root, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.tools = tools_folder
        self.plugin_parent = plugin_parent
        if self.tools is None:
            self.tools = os.path.join(self.root, "tools")
            os.makedirs(self.tools)
            for tool in TOOLS:
                os.symlink(os.path.join(TOOLS_DIR, tool), os.path.join(self.tools, tool))
        self.write_settings()
        enabled = self.qgis_process("plugins", "enable", "sparn_processing")
        assert enabled.returncode == 0, enabled.stdout + enabled.stderr

    def write_settings(self):
        folder = os.path.join(self.profiles, "profiles", "default", "QGIS")
        os.makedirs(folder, exist_ok=True)
        if not self.tools:
            return  # no setting: the plugin looks beside itself and on PATH
        with open(os.path.join(folder, "QGIS3.ini"), "a") as ini:
            ini.write("\n[Processing]\nConfiguration\\SPARN_TOOLS_FOLDER={}\n".format(self.tools))

    def environment(self):
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "offscreen",
            "XDG_RUNTIME_DIR": self.runtime,
            "QGIS_CUSTOM_CONFIG_PATH": self.profiles,
            "QGIS_PLUGINPATH": self.plugin_parent,
            # QGIS's own Python start warns that setapi is deprecated on every call.
            "PYTHONWARNINGS": "ignore::DeprecationWarning",
            "HOME": self.root,
        })
        return env

    def qgis_process(self, *arguments, cwd=None):
        return subprocess.run([QGIS_PROCESS] + list(arguments), env=self.environment(), cwd=cwd,
                              capture_output=True, text=True, timeout=300)

    def run_algorithm(self, algorithm, parameters, cwd=None):
        arguments = ["run", "sparn:" + algorithm, "--"] + ["{}={}".format(k, v) for k, v in parameters.items()]
        return self.qgis_process(*arguments, cwd=cwd)

    def popen_algorithm(self, algorithm, parameters, **kwargs):
        arguments = ["run", "sparn:" + algorithm, "--"] + ["{}={}".format(k, v) for k, v in parameters.items()]
        return subprocess.Popen([QGIS_PROCESS] + arguments, env=self.environment(), **kwargs)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def run_tool(tool, *arguments, cwd=None):
    return subprocess.run([os.path.join(TOOLS_DIR, tool)] + [str(a) for a in arguments], cwd=cwd,
                          capture_output=True, text=True, timeout=300)


def make_geotiff(path, bands, data_type=gdal.GDT_Byte, no_data=None, epsg=32633,
                 geotransform=(500000.0, 30.0, 0.0, 4100000.0, 0.0, -30.0)):
    """A GeoTIFF of the given bands (lists of rows), with a place and, if given, a no-data value."""
    lines = len(bands[0])
    pixels = len(bands[0][0])
    dataset = gdal.GetDriverByName("GTiff").Create(path, pixels, lines, len(bands), data_type)
    dataset.SetGeoTransform(geotransform)
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(epsg)
    dataset.SetProjection(srs.ExportToWkt())
    for number, rows in enumerate(bands, start=1):
        band = dataset.GetRasterBand(number)
        if no_data is not None:
            band.SetNoDataValue(no_data)
        for y, row in enumerate(rows):
            band.WriteRaster(0, y, pixels, 1, _packed(row, data_type))
    dataset.FlushCache()
    dataset = None


def _packed(row, data_type):
    import struct

    code = {gdal.GDT_Byte: "B", gdal.GDT_UInt16: "H", gdal.GDT_Int16: "h", gdal.GDT_Float32: "f"}[data_type]
    return struct.pack("<{}{}".format(len(row), code), *row)


def pattern(pixels, lines, seed):
    """Rows of distinct-looking bytes: a multiplicative hash, so neighbours differ and every value occurs."""
    return [[((x * 7919 + y * 104729 + seed * 15485863) * 2654435761 >> 13) % 256 for x in range(pixels)]
            for y in range(lines)]


def place_of(path):
    """What a raster says of where it lies and what is no-data, for comparing two of them."""
    dataset = gdal.Open(path)
    band = dataset.GetRasterBand(1)
    srs = osr.SpatialReference(wkt=dataset.GetProjection()) if dataset.GetProjection() else None
    return {
        "size": (dataset.RasterXSize, dataset.RasterYSize, dataset.RasterCount),
        "geotransform": dataset.GetGeoTransform(),
        "epsg": srs.GetAuthorityCode(None) if srs else None,
        "no_data": band.GetNoDataValue(),
        "type": gdal.GetDataTypeName(band.DataType),
    }


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()
