"""Run inside QGIS's desktop (qgis --code): shows the Processing toolbox with
the sparn provider, and the median's dialog on a layer, takes a picture of
each, notes what the toolbox lists, and ends QGIS."""

import os

from qgis.core import QgsApplication, QgsProject, QgsRasterLayer
from qgis.PyQt.QtCore import QTimer
from qgis.PyQt.QtWidgets import QDockWidget
from qgis.utils import iface

OUT = os.environ["SPARN_SHOT_DIR"]
# Time for the window to settle before each picture; the desktop starts slowly under Xvfb.
SETTLE_MS = 1500


def note(name, lines):
    with open(os.path.join(OUT, name), "w") as noted:
        noted.write("\n".join(lines) + "\n")


def toolbox_texts(box):
    model = box.algorithmTree.model()
    texts = []

    def walk(parent, depth):
        for row in range(model.rowCount(parent)):
            index = model.index(row, 0, parent)
            texts.append("  " * depth + str(model.data(index)))
            walk(index, depth + 1)

    walk(box.algorithmTree.rootIndex(), 0)
    return texts


def show_toolbox():
    window = iface.mainWindow()
    window.resize(1000, 640)
    path = os.environ["SPARN_SHOT_LAYER"]
    layer = QgsRasterLayer(path, os.path.splitext(os.path.basename(path))[0])
    QgsProject.instance().addMapLayer(layer)
    box = window.findChild(QDockWidget, "ProcessingToolbox")
    box.setVisible(True)
    box.raise_()
    box.searchBox.setText("sparn")
    note("providers.txt", [p.id() for p in QgsApplication.processingRegistry().providers()])
    QTimer.singleShot(SETTLE_MS, lambda: take_toolbox(window, box))


def take_toolbox(window, box):
    note("toolbox.txt", toolbox_texts(box))
    box.grab().save(os.path.join(OUT, "toolbox.png"))
    window.grab().save(os.path.join(OUT, "window.png"))
    import processing

    dialog = processing.createAlgorithmDialog("sparn:median")
    dialog.resize(760, 560)
    dialog.show()
    QTimer.singleShot(SETTLE_MS, lambda: take_dialog(dialog))


def take_dialog(dialog):
    dialog.grab().save(os.path.join(OUT, "dialog.png"))
    note("done.txt", ["done"])
    QgsApplication.exit(0)


QTimer.singleShot(3 * SETTLE_MS, show_toolbox)
