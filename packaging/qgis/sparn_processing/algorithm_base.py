"""What every sparn algorithm shares: the layer's file, the scaling of bands
that are not 8-bit, and the run of the tool."""

import os

from qgis.core import (
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterNumber,
    QgsProviderRegistry,
)

from . import tools

# A band that is not 8-bit: refused with the tool's hint, or scaled onto 0-255
# as sparn-convert import scales it.
SCALINGS = [
    "None: 8-bit bands only",
    "Between the values LOW and HIGH",
    "Between the LOW % and HIGH % points (integer bands)",
]
SCALING_HELP = (
    "<p>A band that is not 8-bit is refused with a hint unless a scaling is chosen: "
    "between two values, or between two percentile points (integer bands), onto 0-255 as "
    "sparn-convert import scales it; a band with no-data, or a float band, goes onto 1-255 "
    "and keeps 0 for its no-data and NaN pixels, which is the output's no-data.</p>"
)
# sparn's command-line tools say the same in their manual pages.
SCENE_HELP = (
    "<p>The output has the input's georeferencing, and its bytes are those of the tool run on the same "
    "file from the command line. A pixel that is no-data in an input (by its band's NoData value, NaN "
    "or mask) is no-data in the output, which marks it in a mask band.</p>"
)


class SparnAlgorithm(QgsProcessingAlgorithm):
    """One engine of sparn's tools as an algorithm of the sparn provider."""

    def createInstance(self):  # noqa: N802 (QGIS's names throughout)
        return type(self)()

    def tr(self, text):
        return text

    def helpUrl(self):
        return ""

    def add_scaling_parameters(self):
        scaling = QgsProcessingParameterEnum("SCALING", "Scaling of a band that is not 8-bit", SCALINGS,
                                             defaultValue=0, optional=True)
        self.addParameter(scaling)
        for name, description in (("LOW", "Scaling: LOW"), ("HIGH", "Scaling: HIGH")):
            self.addParameter(QgsProcessingParameterNumber(name, description,
                                                           QgsProcessingParameterNumber.Double, optional=True))

    def scaling_arguments(self, parameters, context, percent_option="--percent"):
        scaling = self.parameterAsEnum(parameters, "SCALING", context)
        if scaling == 0:
            return []
        if parameters.get("LOW") is None or parameters.get("HIGH") is None:
            raise QgsProcessingException("the scaling needs LOW and HIGH")
        low = self.parameterAsDouble(parameters, "LOW", context)
        high = self.parameterAsDouble(parameters, "HIGH", context)
        option = "--scale" if scaling == 1 else percent_option
        return [option, tool_number(low), tool_number(high)]

    def layer_file(self, parameters, name, context):
        """The file of a raster layer; layers that are not files GDAL reads are refused."""
        layer = self.parameterAsRasterLayer(parameters, name, context)
        if layer is None:
            raise QgsProcessingException("no raster layer for " + name)
        if layer.providerType() != "gdal":
            raise QgsProcessingException(
                "{} is not a raster file GDAL reads (its provider is {})".format(layer.name(), layer.providerType()))
        path = QgsProviderRegistry.instance().decodeUri("gdal", layer.source()).get("path") or layer.source()
        if not os.path.isfile(path):
            raise QgsProcessingException("{}: {} is not a file".format(layer.name(), path))
        return path

    def band(self, parameters, name, context):
        """A band parameter's number; 1 when it is left out."""
        if parameters.get(name) is None:
            return 1
        band = self.parameterAsInt(parameters, name, context)
        return band if band >= 1 else 1

    def output_file(self, parameters, context):
        path = self.parameterAsOutputLayer(parameters, "OUTPUT", context)
        folder = os.path.dirname(path)
        if folder:
            os.makedirs(folder, exist_ok=True)
        return path


def tool_number(value):
    """A number as the tools read it: whole numbers without a fraction, others in full precision."""
    if float(value).is_integer():
        return str(int(value))
    return repr(float(value))


def run(tool_name, arguments, feedback, outputs):
    """Runs the tool; the outputs when it ran to its end, nothing when it was cancelled."""
    if not tools.run_tool(tool_name, arguments, feedback):
        return {}
    return outputs
