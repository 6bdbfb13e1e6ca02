"""The provider's algorithms chain in a model as the model builder makes one:
median then NDVI gives what sparn-filter and sparn-calc give one after the
other."""

import os
import shutil
import subprocess
import tempfile
import unittest

import qgis_support as support


class Model(unittest.TestCase):
    def test_median_then_ndvi_in_a_model_equals_the_tools_one_after_the_other(self):
        work = tempfile.mkdtemp(prefix="sparn-qgis-model-")
        try:
            nir, red = os.path.join(work, "nir.tif"), os.path.join(work, "red.tif")
            support.make_geotiff(nir, [support.pattern(41, 19, 3)], no_data=0)
            support.make_geotiff(red, [support.pattern(41, 19, 4)], no_data=0)
            out = os.path.join(work, "model.tif")
            runtime = os.path.join(work, "runtime")
            os.makedirs(runtime, mode=0o700)
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, HOME=work,
                       PYTHONWARNINGS="ignore::DeprecationWarning")
            script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "model_run.py")
            ran = subprocess.run(["/usr/bin/python3", script, nir, red, out], env=env, capture_output=True,
                                 text=True, timeout=300)
            self.assertIn("ok", ran.stdout.split(), ran.stdout + ran.stderr)
            median = os.path.join(work, "median.tif")
            direct = os.path.join(work, "direct.tif")
            self.assertEqual(support.run_tool("sparn-filter", "median", nir, median).returncode, 0)
            self.assertEqual(support.run_tool("sparn-calc", "ndvi", median, red, direct).returncode, 0)
            self.assertEqual(support.read_bytes(out), support.read_bytes(direct))
        finally:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
