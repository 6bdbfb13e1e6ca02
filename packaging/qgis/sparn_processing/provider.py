"""The sparn provider of Processing."""

import os

from qgis.core import QgsProcessingProvider
from qgis.PyQt.QtGui import QIcon

from . import tools
from .calc_algorithms import CALC_ALGORITHMS
from .filter_algorithms import FILTER_ALGORITHMS
from .workbench_algorithms import WORKBENCH_ALGORITHMS


class SparnProvider(QgsProcessingProvider):
    def id(self):
        return "sparn"

    def name(self):
        return "sparn"

    def longName(self):  # noqa: N802 (QGIS's names throughout)
        return "sparn image workbench"

    def icon(self):
        # Installed, the program's icon lies beside the plugin; in the source tree, in packaging/.
        here = os.path.dirname(os.path.abspath(__file__))
        for path in (os.path.join(here, "sparn.svg"), os.path.join(here, "..", "..", "sparn.svg")):
            if os.path.isfile(path):
                return QIcon(path)
        return QgsProcessingProvider.icon(self)

    def load(self):
        # The setting shows in Settings > Options > Processing > Providers where Processing's
        # configuration is at hand (the desktop); qgis_process reads it from the profile all the same.
        try:
            from processing.core.ProcessingConfig import ProcessingConfig, Setting

            ProcessingConfig.settingIcons[self.name()] = self.icon()
            ProcessingConfig.addSetting(Setting(self.name(), tools.TOOLS_FOLDER_SETTING,
                                                tools.TOOLS_FOLDER_DESCRIPTION, "", valuetype=Setting.FOLDER))
            ProcessingConfig.readSettings()
        except ImportError:
            pass
        self.refreshAlgorithms()
        return True

    def unload(self):
        try:
            from processing.core.ProcessingConfig import ProcessingConfig

            ProcessingConfig.removeSetting(tools.TOOLS_FOLDER_SETTING)
        except ImportError:
            pass

    def loadAlgorithms(self):  # noqa: N802
        for algorithm in FILTER_ALGORITHMS + CALC_ALGORITHMS + WORKBENCH_ALGORITHMS:
            self.addAlgorithm(algorithm())

    def supportedOutputRasterLayerExtensions(self):  # noqa: N802
        # The tools write any format GDAL writes from the output's extension; GeoTIFF first.
        return ["tif"]
