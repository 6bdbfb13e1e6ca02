"""The sparn Processing provider: sparn's tools in QGIS's Processing toolbox."""


def classFactory(iface):  # noqa: N802 (QGIS's name)
    from .plugin import SparnProcessingPlugin

    return SparnProcessingPlugin(iface)
