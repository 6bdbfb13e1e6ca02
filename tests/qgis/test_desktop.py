"""The plugin loads in QGIS's real desktop, not only in qgis_process: QGIS
started under Xvfb with the plugin enabled shows the sparn provider in its
Processing toolbox, which the test photographs."""

import os
import struct
import subprocess
import unittest

import qgis_support as support

QGIS = os.environ.get("SPARN_QGIS", "/usr/bin/qgis.bin")


def png_size(path):
    with open(path, "rb") as picture:
        head = picture.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    return struct.unpack(">II", head[16:24])


class Desktop(unittest.TestCase):
    def test_the_toolbox_of_the_desktop_shows_the_provider(self):
        profile = support.QgisProfile()
        try:
            shots = os.environ.get("SPARN_QGIS_SCREENSHOTS") or os.path.join(profile.root, "shots")
            os.makedirs(shots, exist_ok=True)
            layer = os.path.join(profile.root, "landsat_nir.tif")
            support.make_geotiff(layer, [support.pattern(64, 48, 1)])
            env = profile.environment()
            env.pop("QT_QPA_PLATFORM")
            env.update({"SPARN_SHOT_DIR": shots, "SPARN_SHOT_LAYER": layer})
            script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop_shot.py")
            ran = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1280x800x24", QGIS, "--noversioncheck", "--nologo",
                 "--profiles-path", profile.profiles, "--code", script],
                env=env, capture_output=True, text=True, timeout=240)
            self.assertTrue(os.path.exists(os.path.join(shots, "done.txt")), ran.stdout + ran.stderr)
            with open(os.path.join(shots, "providers.txt")) as providers:
                self.assertIn("sparn", providers.read().split())
            with open(os.path.join(shots, "toolbox.txt")) as toolbox:
                listed = [line.strip() for line in toolbox.read().splitlines()]
            for text in ("sparn", "Filters", "Two-band operations", "Workbench", "3 x 3 kernel", "Median",
                         "Texture", "Smoothing", "Roberts gradient", "NDVI", "Band ratio", "Masking",
                         "Import into the workbench's image format", "Open the layer in the workbench"):
                self.assertIn(text, listed)
            width, height = png_size(os.path.join(shots, "toolbox.png"))
            self.assertGreater(width, 100)
            self.assertGreater(height, 200)
            png_size(os.path.join(shots, "dialog.png"))
        finally:
            profile.remove()


if __name__ == "__main__":
    unittest.main()
