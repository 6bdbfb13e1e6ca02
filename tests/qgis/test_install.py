"""The plugin as make install and the .deb lay it out: in
share/qgis/python/plugins/sparn_processing, where its algorithms find the
tools in the bin/ beside share/, with no setting, even after the whole tree
has moved."""

import os
import shutil
import subprocess
import tempfile
import unittest

import qgis_support as support

BUILD_DIR = os.environ["SPARN_BUILD_DIR"]


class InstalledPlugin(unittest.TestCase):
    def test_the_installed_plugin_runs_the_installed_tools(self):
        work = tempfile.mkdtemp(prefix="sparn-qgis-install-")
        try:
            stage = os.path.join(work, "stage")
            env = dict(os.environ, DESTDIR=stage)
            installed = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", "/usr"], env=env,
                                       capture_output=True, text=True)
            self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
            moved = os.path.join(work, "moved")
            shutil.move(stage, moved)
            plugins = os.path.join(moved, "usr", "share", "qgis", "python", "plugins")
            for name in ("__init__.py", "metadata.txt", "provider.py", "tools.py", "sparn.svg"):
                self.assertTrue(os.path.isfile(os.path.join(plugins, "sparn_processing", name)), name)
            profile = support.QgisProfile(tools_folder="", plugin_parent=plugins)
            try:
                scene = os.path.join(profile.root, "scene.tif")
                support.make_geotiff(scene, [support.pattern(30, 20, 1)], no_data=0)
                out = os.path.join(profile.root, "median.tif")
                ran = profile.run_algorithm("median", {"INPUT": scene, "OUTPUT": out})
                self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
                self.assertIn(os.path.join(moved, "usr", "bin", "sparn-filter") + " median", ran.stdout)
                direct = os.path.join(profile.root, "direct.tif")
                self.assertEqual(support.run_tool("sparn-filter", "median", scene, direct).returncode, 0)
                self.assertEqual(support.read_bytes(out), support.read_bytes(direct))
            finally:
                profile.remove()
        finally:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
