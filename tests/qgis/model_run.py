"""Run by test_model.py under Debian's python3: QGIS without a desktop, the sparn
provider loaded from the sources, and a model of two of its algorithms chained
as the model builder chains them: the median of the near-infrared layer, then
the NDVI of that median with the red layer."""

import os
import sys

sys.path.insert(0, "/usr/share/qgis/python/plugins")
sys.path.insert(0, os.environ["SPARN_PLUGIN_PARENT"])

from qgis.core import (  # noqa: E402
    QgsApplication,
    QgsProcessingContext,
    QgsProcessingFeedback,
    QgsProcessingModelAlgorithm,
    QgsProcessingModelChildAlgorithm,
    QgsProcessingModelChildParameterSource,
    QgsProcessingModelOutput,
    QgsProcessingModelParameter,
    QgsProcessingParameterRasterDestination,
    QgsProcessingParameterRasterLayer,
    QgsSettings,
)

nir, red, out = sys.argv[1:4]
application = QgsApplication([], False)
application.initQgis()
QgsSettings().setValue("Processing/Configuration/SPARN_TOOLS_FOLDER", os.environ["SPARN_TOOLS_DIR"])
from processing.core.Processing import Processing  # noqa: E402

Processing.initialize()
from sparn_processing.provider import SparnProvider  # noqa: E402

# Held here: a provider Python no longer refers to is deleted, and its algorithms with it.
provider = SparnProvider()
if not QgsApplication.processingRegistry().addProvider(provider):
    sys.exit("the sparn provider did not load")

model = QgsProcessingModelAlgorithm("median then ndvi", "sparn")
for name in ("NIR", "RED"):
    model.addModelParameter(QgsProcessingParameterRasterLayer(name, name), QgsProcessingModelParameter(name))
median = QgsProcessingModelChildAlgorithm("sparn:median")
median.setChildId("median")
median.reattach()
median.addParameterSources("INPUT", [QgsProcessingModelChildParameterSource.fromModelParameter("NIR")])
model.addChildAlgorithm(median)
ndvi = QgsProcessingModelChildAlgorithm("sparn:ndvi")
ndvi.setChildId("ndvi")
ndvi.reattach()
ndvi.addParameterSources("INPUT_A", [QgsProcessingModelChildParameterSource.fromChildOutput("median", "OUTPUT")])
ndvi.addParameterSources("INPUT_B", [QgsProcessingModelChildParameterSource.fromModelParameter("RED")])
result = QgsProcessingModelOutput("NDVI", "NDVI")
result.setChildOutputName("OUTPUT")
ndvi.setModelOutputs({"NDVI": result})
model.addChildAlgorithm(ndvi)
model.updateDestinationParameters()

feedback = QgsProcessingFeedback()
results, ok = model.run({"NIR": nir, "RED": red, "ndvi:NDVI": out}, QgsProcessingContext(), feedback)
print("ok" if ok else "failed: " + feedback.textLog())
application.exitQgis()
