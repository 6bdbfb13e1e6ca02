"""The four operations of sparn-calc, one algorithm each, on two bands of one
layer or of two layers."""

from qgis.core import (
    QgsProcessingParameterBand,
    QgsProcessingParameterNumber,
    QgsProcessingParameterRasterDestination,
    QgsProcessingParameterRasterLayer,
)

from .algorithm_base import SCALING_HELP, SCENE_HELP, SparnAlgorithm, tool_number, run

TWO_BANDS = (
    "<p>A and B are bands of two layers of the same size, or two bands of one layer when the second "
    "layer is left out. Each output pixel is computed from the two pixels at its place alone, so there "
    "are no borders.</p>"
)


class CalcAlgorithm(SparnAlgorithm):
    operation = ""
    display = ""
    computes = ""
    screen = ""
    first_name = "First layer (A)"
    second_name = "Second layer (B); left out: a second band of A"

    def name(self):
        return self.operation

    def displayName(self):  # noqa: N802
        return self.display

    def group(self):
        return "Two-band operations"

    def groupId(self):  # noqa: N802
        return "two_bands"

    def shortHelpString(self):  # noqa: N802
        return (
            "<p>" + self.computes + "</p>" + TWO_BANDS + SCENE_HELP + SCALING_HELP +
            "<p>The workbench gives the same result in " + self.screen + ", saved with Save image. "
            "Runs sparn-calc " + self.operation + ".</p>"
        )

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT_A", self.first_name))
        self.addParameter(QgsProcessingParameterBand("BAND_A", "Band of A", 1, "INPUT_A", optional=True))
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT_B", self.second_name, optional=True))
        self.addParameter(QgsProcessingParameterBand("BAND_B", "Band of B", 1, "INPUT_B", optional=True))
        self.add_own_parameters()
        self.add_scaling_parameters()
        self.addParameter(QgsProcessingParameterNumber("THREADS", "Computing threads (0: one per core)",
                                                       QgsProcessingParameterNumber.Integer, 0, True, 0, 256))
        self.addParameter(QgsProcessingParameterRasterDestination("OUTPUT", self.display))

    def add_own_parameters(self):
        pass

    def own_arguments(self, parameters, context):
        return []

    def number(self, parameters, name, context, default):
        if parameters.get(name) is None:
            return default
        return self.parameterAsDouble(parameters, name, context)

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        first = self.layer_file(parameters, "INPUT_A", context)
        inputs = [first]
        if parameters.get("INPUT_B") not in (None, ""):
            inputs.append(self.layer_file(parameters, "INPUT_B", context))
        out = self.output_file(parameters, context)
        bands = "{},{}".format(self.band(parameters, "BAND_A", context), self.band(parameters, "BAND_B", context))
        arguments = [self.operation] + inputs + [out, "--bands", bands]
        arguments += self.own_arguments(parameters, context)
        arguments += self.scaling_arguments(parameters, context)
        threads = self.parameterAsInt(parameters, "THREADS", context)
        if threads > 0:
            arguments += ["--threads", threads]
        return run("sparn-calc", arguments, feedback, {"OUTPUT": out})


class NdviOperation(CalcAlgorithm):
    operation = "ndvi"
    display = "NDVI"
    first_name = "Near-infrared layer (A)"
    second_name = "Red layer (B); left out: a second band of A"
    computes = (
        "The workbench's NDVI, 256 (A - B) / (A + B) with A the near-infrared band and B the red one, "
        "clipped to 0-255: a negative NDVI (water) is 0, and a pixel where both bands are 0 (no data "
        "around an imported scene) is 255."
    )
    screen = "Multi-image., NDVI."


class RatioOperation(CalcAlgorithm):
    operation = "ratio"
    display = "Band ratio"
    computes = (
        "A / B x GAIN + OFFSET, clipped to 0-255; a zero B gives 255. GAIN and OFFSET start as the "
        "starting box on the workbench's ratio scattergram gives them: 240.28923 and -116.139793."
    )
    screen = "Multi-image., Band ratioing. (the box on the scattergram gives the gain and offset)"

    def add_own_parameters(self):
        self.addParameter(QgsProcessingParameterNumber("GAIN", "Gain", QgsProcessingParameterNumber.Double,
                                                       240.28923, True))
        self.addParameter(QgsProcessingParameterNumber("OFFSET", "Offset", QgsProcessingParameterNumber.Double,
                                                       -116.139793, True))

    def own_arguments(self, parameters, context):
        return ["--gain", tool_number(self.number(parameters, "GAIN", context, 240.28923)),
                "--offset", tool_number(self.number(parameters, "OFFSET", context, -116.139793))]


class MaskOperation(CalcAlgorithm):
    operation = "mask"
    display = "Masking"
    first_name = "Mask layer (A)"
    second_name = "Masked layer (B); left out: a second band of A"
    computes = (
        "B where A lies in LOW ... HIGH (both included), 0 elsewhere. The full range 0 ... 255 copies B."
    )
    screen = "Multi-image., Radiometric masking. (the mask-range screen gives LOW and HIGH)"

    def add_own_parameters(self):
        for name, description in (("LOW", "Lowest value of A that keeps B"),
                                  ("HIGH", "Highest value of A that keeps B")):
            self.addParameter(QgsProcessingParameterNumber("RANGE_" + name, description,
                                                           QgsProcessingParameterNumber.Integer, None, False, 0,
                                                           255))

    def own_arguments(self, parameters, context):
        return ["--range", self.parameterAsInt(parameters, "RANGE_LOW", context),
                self.parameterAsInt(parameters, "RANGE_HIGH", context)]


class ArithOperation(CalcAlgorithm):
    operation = "arith"
    display = "Image arithmetic a·A + b·B + c"
    computes = (
        "a·A + b·B + c, clipped to 0-255. a, b and c start as the workbench's form starts: 1, 2 and 3."
    )
    screen = "Multi-image., Image arithmetic."

    def add_own_parameters(self):
        for name, default in (("COEFFICIENT_A", 1), ("COEFFICIENT_B", 2), ("COEFFICIENT_C", 3)):
            self.addParameter(QgsProcessingParameterNumber(name, "Coefficient " + name[-1].lower(),
                                                           QgsProcessingParameterNumber.Double, default, True))

    def own_arguments(self, parameters, context):
        values = [self.number(parameters, name, context, default)
                  for name, default in (("COEFFICIENT_A", 1), ("COEFFICIENT_B", 2), ("COEFFICIENT_C", 3))]
        return ["--coefficients"] + [tool_number(v) for v in values]


CALC_ALGORITHMS = [NdviOperation, RatioOperation, MaskOperation, ArithOperation]
