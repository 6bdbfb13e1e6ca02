"""The five filters of sparn-filter, one algorithm each."""

from qgis.core import (
    QgsProcessingParameterBand,
    QgsProcessingParameterNumber,
    QgsProcessingParameterRasterDestination,
    QgsProcessingParameterRasterLayer,
)

from .algorithm_base import SCALING_HELP, SCENE_HELP, SparnAlgorithm, run

BORDERS = (
    "<p>The first and last line and the first and last pixel of every line keep their input values, "
    "as in the workbench. Inside, a neighbourhood with no-data pixels is computed from its valid ones.</p>"
)

# The kernel editor of the workbench opens with 1 ... 9 (divisor 45).
KERNEL_DEFAULTS = list(range(1, 10))
KERNEL_NAMES = ["C{}{}".format(row, column) for row in (1, 2, 3) for column in (1, 2, 3)]


class FilterAlgorithm(SparnAlgorithm):
    filter_name = ""
    display = ""
    computes = ""
    borders = BORDERS
    screen = ""

    def name(self):
        return self.filter_name

    def displayName(self):  # noqa: N802
        return self.display

    def group(self):
        return "Filters"

    def groupId(self):  # noqa: N802
        return "filters"

    def shortHelpString(self):  # noqa: N802
        return (
            "<p>" + self.computes + "</p>" + self.borders + SCENE_HELP + SCALING_HELP +
            "<p>The workbench gives the same result in " + self.screen + ". Runs sparn-filter " +
            self.filter_name + ".</p>"
        )

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT", "Input layer"))
        self.addParameter(QgsProcessingParameterBand("BAND", "Band", 1, "INPUT", optional=True))
        self.add_own_parameters()
        self.add_scaling_parameters()
        threads = QgsProcessingParameterNumber("THREADS", "Computing threads (0: one per core)",
                                               QgsProcessingParameterNumber.Integer, 0, True, 0, 256)
        self.addParameter(threads)
        self.addParameter(QgsProcessingParameterRasterDestination("OUTPUT", "Filtered"))

    def add_own_parameters(self):
        pass

    def own_arguments(self, parameters, context):
        return []

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        source = self.layer_file(parameters, "INPUT", context)
        out = self.output_file(parameters, context)
        arguments = [self.filter_name, source, out, "--band", self.band(parameters, "BAND", context)]
        arguments += self.own_arguments(parameters, context)
        arguments += self.scaling_arguments(parameters, context)
        threads = self.parameterAsInt(parameters, "THREADS", context)
        if threads > 0:
            arguments += ["--threads", threads]
        return run("sparn-filter", arguments, feedback, {"OUTPUT": out})


class KernelFilter(FilterAlgorithm):
    filter_name = "3x3"
    display = "3 x 3 kernel"
    computes = (
        "The weighted sum of every 3 x 3 neighbourhood with the nine weights C11 ... C33 (by rows), "
        "kept as a signed 16-bit sum, divided by the sum of the weights (truncated toward zero) or, "
        "when they sum to 0, by 1 with 128 added, and clipped to 0-255. The weights start as the "
        "workbench's kernel editor starts: 1 ... 9, divisor 45."
    )
    screen = "Filters., 3 x 3 filter (the file it writes, 3x3.dat)"

    def add_own_parameters(self):
        for name, default in zip(KERNEL_NAMES, KERNEL_DEFAULTS):
            row, column = name[1], name[2]
            self.addParameter(QgsProcessingParameterNumber(
                name, "Weight, row {} column {}".format(row, column), QgsProcessingParameterNumber.Integer,
                default, True, -32768, 32767))

    def own_arguments(self, parameters, context):
        weights = []
        for name, default in zip(KERNEL_NAMES, KERNEL_DEFAULTS):
            weights.append(str(self.parameterAsInt(parameters, name, context)
                               if parameters.get(name) is not None else default))
        return ["--kernel", " ".join(weights)]


class MedianFilter(FilterAlgorithm):
    filter_name = "median"
    display = "Median"
    computes = "The median of the nine values of every 3 x 3 neighbourhood: salt-and-pepper noise goes."
    screen = "Filters., Median filter (the file it writes, median.dat)"


class TextureFilter(FilterAlgorithm):
    filter_name = "texture"
    display = "Texture"
    computes = "The local variance of the nine values of every 3 x 3 neighbourhood, rounded and clipped to 0-255."
    screen = "Filters., Texture (the file it writes, texture.dat)"


class SmoothFilter(FilterAlgorithm):
    filter_name = "smooth"
    display = "Smoothing"
    computes = "The mean of the nine values of every 3 x 3 neighbourhood, rounded to the nearest whole value."
    screen = "Filters., Smooth. (which the workbench runs on the image in memory)"


class GradientFilter(FilterAlgorithm):
    filter_name = "gradient"
    display = "Roberts gradient"
    computes = (
        "The Roberts cross of every pixel and its neighbours to the right and below, modulo 256."
    )
    borders = (
        "<p>The last line and the last pixel of every line keep their input values, as in the workbench.</p>"
    )
    screen = "Filters., Gradients. (which the workbench runs on the image in memory)"


FILTER_ALGORITHMS = [KernelFilter, MedianFilter, TextureFilter, SmoothFilter, GradientFilter]
