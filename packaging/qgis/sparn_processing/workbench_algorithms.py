"""A layer into the workbench's image format, and the workbench opened on a layer."""

import os
import re
import subprocess

from qgis.core import (
    QgsProcessingException,
    QgsProcessingOutputFile,
    QgsProcessingParameterBand,
    QgsProcessingParameterBoolean,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFileDestination,
    QgsProcessingParameterFolderDestination,
    QgsProcessingParameterNumber,
    QgsProcessingParameterRasterLayer,
    QgsProcessingParameterString,
)

from . import tools
from .algorithm_base import SparnAlgorithm, tool_number

IMPORT_SCALINGS = [
    "Between the 2 % and 98 % points (8-bit bands are copied)",
    "Between the values LOW and HIGH",
    "Between the LOW % and HIGH % points",
]
IMPORT_HELP = (
    "<p>Band N of the layer becomes one of the workbench's image files, NAME.DAT, and what that file "
    "cannot hold (georeferencing, no-data, units, a colour table) goes into NAME.GEO beside it. 8-bit "
    "bands are copied as they are; other bands are scaled linearly onto 0-255, values outside clipped; "
    "a band with no-data keeps 0 for no-data alone and puts its valid pixels onto 1-255.</p>"
    "<p>A window takes W x H pixels from pixel X, line Y (from 0, as gdal_translate -srcwin); a sample S "
    "the centre pixel of every S x S block; fitting, the smallest sample that fits the 512 x 256 pixels "
    "the workbench holds whole. The workbench loads the result with Load image.</p>"
    "<p>Runs sparn-convert import.</p>"
)
WORKBENCH_HELP = (
    "<p>Imports the band of the layer with the smallest sample that fits the workbench (as sparn-convert "
    "import --fit does) into the folder, by default the sparn folder in your home folder, and starts "
    "the workbench there, so that Load image. with NAME loads it at once. The workbench's NDVI, "
    "filters and stretches then work on it, and sparn-convert export brings results back with the "
    "layer's place.</p>"
)
# The workbench's DOS names: up to eight letters and digits before the extension.
DOS_NAME = re.compile(r"^[A-Za-z0-9_$~!#%&{}()@^'`-]{1,8}$")


class ImportLayer(SparnAlgorithm):
    def name(self):
        return "import"

    def displayName(self):  # noqa: N802
        return "Import into the workbench's image format"

    def group(self):
        return "Workbench"

    def groupId(self):  # noqa: N802
        return "workbench"

    def shortHelpString(self):  # noqa: N802
        return IMPORT_HELP

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT", "Input layer"))
        self.addParameter(QgsProcessingParameterBand("BAND", "Band", 1, "INPUT", optional=True))
        self.addParameter(QgsProcessingParameterEnum("SCALING", "Scaling of a band that is not 8-bit",
                                                     IMPORT_SCALINGS, defaultValue=0, optional=True))
        for name, description in (("LOW", "Scaling: LOW"), ("HIGH", "Scaling: HIGH")):
            self.addParameter(QgsProcessingParameterNumber(name, description,
                                                           QgsProcessingParameterNumber.Double, optional=True))
        for name, description, minimum in (("WINDOW_X", "Window: first pixel X (from 0)", 0),
                                           ("WINDOW_Y", "Window: first line Y (from 0)", 0),
                                           ("WINDOW_WIDTH", "Window: width W (0: to the right edge)", 0),
                                           ("WINDOW_HEIGHT", "Window: height H (0: to the bottom)", 0)):
            self.addParameter(QgsProcessingParameterNumber(name, description, QgsProcessingParameterNumber.Integer,
                                                           0, True, minimum))
        self.addParameter(QgsProcessingParameterNumber("SAMPLE", "Sample: the centre of every S x S block",
                                                       QgsProcessingParameterNumber.Integer, 1, True, 1))
        self.addParameter(QgsProcessingParameterBoolean("FIT", "Fit the workbench's 512 x 256 (chooses the sample)",
                                                        False, True))
        self.addParameter(QgsProcessingParameterFileDestination("OUTPUT", "Image file",
                                                                "Image files of the workbench (*.DAT)"))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        source = self.layer_file(parameters, "INPUT", context)
        out = self.parameterAsFileOutput(parameters, "OUTPUT", context)
        if not out.upper().endswith(".DAT"):
            raise QgsProcessingException("the image file's name ends in .DAT, not " + os.path.basename(out))
        if os.path.dirname(out):
            os.makedirs(os.path.dirname(out), exist_ok=True)
        arguments = ["import", source, out[:-4], "--band", self.band(parameters, "BAND", context)]
        arguments += self.import_scaling(parameters, context)
        arguments += self.window(parameters, context)
        fit = self.parameterAsBoolean(parameters, "FIT", context)
        sample = self.parameterAsInt(parameters, "SAMPLE", context) if parameters.get("SAMPLE") is not None else 1
        if fit and sample > 1:
            raise QgsProcessingException("fitting chooses the sample itself; give a sample or fit")
        if fit:
            arguments.append("--fit")
        elif sample > 1:
            arguments += ["--sample", sample]
        if not tools.run_tool("sparn-convert", arguments, feedback):
            return {}
        return {"OUTPUT": out}

    def import_scaling(self, parameters, context):
        scaling = self.parameterAsEnum(parameters, "SCALING", context)
        if scaling == 0:
            return []
        if parameters.get("LOW") is None or parameters.get("HIGH") is None:
            raise QgsProcessingException("the scaling needs LOW and HIGH")
        low = tool_number(self.parameterAsDouble(parameters, "LOW", context))
        high = tool_number(self.parameterAsDouble(parameters, "HIGH", context))
        return ["--scale" if scaling == 1 else "--percent", low, high]

    def window(self, parameters, context):
        values = [self.parameterAsInt(parameters, name, context) if parameters.get(name) is not None else 0
                  for name in ("WINDOW_X", "WINDOW_Y", "WINDOW_WIDTH", "WINDOW_HEIGHT")]
        if values == [0, 0, 0, 0]:
            return []
        x, y, width, height = values
        layer = self.parameterAsRasterLayer(parameters, "INPUT", context)
        width = width or layer.width() - x
        height = height or layer.height() - y
        return ["--window", x, y, width, height]


class OpenInWorkbench(SparnAlgorithm):
    def name(self):
        return "workbench"

    def displayName(self):  # noqa: N802
        return "Open the layer in the workbench"

    def group(self):
        return "Workbench"

    def groupId(self):  # noqa: N802
        return "workbench"

    def shortHelpString(self):  # noqa: N802
        return WORKBENCH_HELP

    def flags(self):
        # It starts a window of its own: not a step of a model or a batch.
        return super().flags() | SparnAlgorithm.FlagNoThreading | SparnAlgorithm.FlagHideFromModeler

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT", "Input layer"))
        self.addParameter(QgsProcessingParameterBand("BAND", "Band", 1, "INPUT", optional=True))
        self.addParameter(QgsProcessingParameterString("NAME", "Name of the image file (up to 8 letters)",
                                                       "LAYER", optional=True))
        self.addParameter(QgsProcessingParameterFolderDestination(
            "FOLDER", "Folder of the workbench", os.path.join(os.path.expanduser("~"), "sparn"), optional=True))
        self.addOutput(QgsProcessingOutputFile("IMAGE", "Image file"))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        source = self.layer_file(parameters, "INPUT", context)
        name = (self.parameterAsString(parameters, "NAME", context) or "LAYER").upper()
        if not DOS_NAME.match(name):
            raise QgsProcessingException(
                "{} is not a name the workbench can type: up to 8 letters and digits".format(name))
        folder = parameters.get("FOLDER")
        folder = self.parameterAsString(parameters, "FOLDER", context) if folder else ""
        if not folder or folder == "TEMPORARY_OUTPUT":
            folder = os.path.join(os.path.expanduser("~"), "sparn")
        os.makedirs(folder, exist_ok=True)
        workbench = tools.find_tool("sparn")
        arguments = ["import", source, name, "--band", self.band(parameters, "BAND", context), "--fit"]
        if not tools.run_tool("sparn-convert", arguments, feedback, cwd=folder):
            return {}
        # The window outlives the algorithm: a session of its own, no pipes to QGIS.
        subprocess.Popen([workbench], cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)
        feedback.pushInfo("The workbench runs in {}: Load image., {}.".format(folder, name))
        return {"IMAGE": os.path.join(folder, name + ".DAT")}


WORKBENCH_ALGORITHMS = [ImportLayer, OpenInWorkbench]
