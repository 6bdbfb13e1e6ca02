"""What a user of the sparn provider sees when things go wrong or are
stopped: a cancelled run leaves no file, a tool's error comes back as the
algorithm's one error, a missing tool names the setting; and the workbench
algorithm imports the layer and starts the workbench in its folder."""

import os
import stat
import subprocess
import time
import unittest

from osgeo import gdal

import qgis_support as support

# Large enough that the median on one thread runs for seconds.
CANCEL_PIXELS = 8000


class CancelAndErrors(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = support.QgisProfile()
        cls.folder = os.path.join(cls.profile.root, "data")
        os.makedirs(cls.folder)
        cls.words = os.path.join(cls.folder, "words.tif")
        support.make_geotiff(cls.words, [[[v * 9 for v in row] for row in support.pattern(20, 10, 7)]],
                             gdal.GDT_UInt16)

    @classmethod
    def tearDownClass(cls):
        cls.profile.remove()

    def test_cancel_mid_run_leaves_no_file_and_no_temporary_file(self):
        big = os.path.join(self.folder, "big.tif")
        # Compressed, so the file is small and its reading slower still.
        dataset = gdal.GetDriverByName("GTiff").Create(big, CANCEL_PIXELS, CANCEL_PIXELS, 1, gdal.GDT_Byte,
                                                       ["COMPRESS=DEFLATE"])
        dataset.SetGeoTransform((0.0, 1.0, 0.0, 0.0, 0.0, -1.0))
        dataset.GetRasterBand(1).Fill(77)
        dataset = None
        out_folder = os.path.join(self.folder, "cancelled")
        os.makedirs(out_folder)
        process = self.profile.popen_algorithm(
            "median", {"INPUT": big, "THREADS": 1, "OUTPUT": os.path.join(out_folder, "median.tif")},
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        # qgis_process's output is buffered in a pipe: the tool's temporary file beside the output
        # says that it is under way.
        for _ in range(600):
            if os.listdir(out_folder) or process.poll() is not None:
                break
            time.sleep(0.05)
        under_way = os.listdir(out_folder)
        self.assertEqual(len(under_way), 1, "the tool writes under a temporary name")
        self.assertNotEqual(under_way[0], "median.tif")
        # At once: an optimised tool takes well under a second for the whole scene.
        # qgis_process cancels the algorithm's feedback on an interrupt, as on Ctrl+C.
        process.send_signal(2)
        seen, errors = process.communicate(timeout=60)
        self.assertIn("sparn-filter was cancelled", seen, errors)
        self.assertNotIn("100 - done", seen)
        self.assertEqual(os.listdir(out_folder), [], "nothing, not even a temporary file, is left")
        running = subprocess.run(["pgrep", "-f", "sparn-filter median " + big], capture_output=True, text=True)
        self.assertEqual(running.stdout, "", "the tool ended with the run")

    def test_a_16_bit_band_without_scaling_gives_the_tools_hint_once_as_the_error(self):
        out = os.path.join(self.folder, "refused.tif")
        tool = support.run_tool("sparn-filter", "median", self.words, os.path.join(self.folder, "direct.tif"))
        self.assertEqual(tool.returncode, 1)
        hint = tool.stderr.strip()[len("sparn-filter: "):]
        self.assertIn("--scale MIN MAX", hint)
        ran = self.profile.run_algorithm("median", {"INPUT": self.words, "OUTPUT": out})
        self.assertNotEqual(ran.returncode, 0)
        errors = [line for line in ran.stderr.splitlines() if line.startswith("ERROR:")]
        self.assertEqual(errors, ["ERROR:\t" + hint], ran.stderr)
        # qgis_process also echoes the message log, where QGIS records every algorithm's error,
        # on standard error; the provider itself adds no copy, on either stream.
        self.assertNotIn(hint, ran.stdout)
        self.assertFalse(os.path.exists(out))

    def test_a_bad_parameter_of_the_tool_is_the_algorithms_one_error(self):
        ran = self.profile.run_algorithm("median", {"INPUT": self.words, "SCALING": 1, "LOW": 5, "HIGH": 5,
                                                    "OUTPUT": os.path.join(self.folder, "same.tif")})
        self.assertNotEqual(ran.returncode, 0)
        errors = [line for line in ran.stderr.splitlines() if line.startswith("ERROR:")]
        self.assertEqual(errors, ["ERROR:\t--scale needs two different values"], ran.stderr)


class MissingTools(unittest.TestCase):
    def test_a_missing_tool_names_the_setting(self):
        empty = os.path.join(os.path.dirname(__file__), "no-such-folder-of-tools")
        profile = support.QgisProfile(tools_folder=empty)
        try:
            scene = os.path.join(profile.root, "scene.tif")
            support.make_geotiff(scene, [support.pattern(9, 9, 1)])
            ran = profile.run_algorithm("ndvi", {"INPUT_A": scene, "OUTPUT": os.path.join(profile.root, "n.tif")})
            self.assertNotEqual(ran.returncode, 0)
            errors = [line for line in ran.stderr.splitlines() if line.startswith("ERROR:")]
            self.assertEqual(len(errors), 1, ran.stderr)
            self.assertIn("sparn-calc is not in " + empty, errors[0])
            self.assertIn('the setting "Folder of the sparn tools"', errors[0])
        finally:
            profile.remove()


class OpenInTheWorkbench(unittest.TestCase):
    def test_the_layer_is_imported_fitted_and_the_workbench_starts_in_its_folder(self):
        profile = support.QgisProfile()
        try:
            # A stand-in for the window: it notes where it was started and with what.
            started = os.path.join(profile.root, "started.txt")
            workbench = os.path.join(profile.tools, "sparn")
            with open(workbench, "w") as script:
                script.write("#!/bin/sh\npwd > {0}.part\necho \"$#\" >> {0}.part\nmv {0}.part {0}\n".format(started))
            os.chmod(workbench, stat.S_IRWXU)
            scene = os.path.join(profile.root, "scene.tif")
            support.make_geotiff(scene, [support.pattern(600, 300, 1), support.pattern(600, 300, 2)])
            folder = os.path.join(profile.root, "class")
            ran = profile.run_algorithm("workbench", {"INPUT": scene, "BAND": 2, "NAME": "nir", "FOLDER": folder})
            self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
            direct = os.path.join(profile.root, "direct")
            os.makedirs(direct)
            tool = support.run_tool("sparn-convert", "import", scene, "NIR", "-b", "2", "--fit", cwd=direct)
            self.assertEqual(tool.returncode, 0, tool.stderr)
            for name in ("NIR.DAT", "NIR.GEO"):
                self.assertEqual(support.read_bytes(os.path.join(folder, name)),
                                 support.read_bytes(os.path.join(direct, name)), name)
            for _ in range(100):
                if os.path.exists(started):
                    break
                time.sleep(0.1)
            with open(started) as noted:
                self.assertEqual(noted.read().split("\n")[:2], [folder, "0"])
        finally:
            profile.remove()

    def test_a_name_the_workbench_cannot_type_is_refused(self):
        profile = support.QgisProfile()
        try:
            scene = os.path.join(profile.root, "scene.tif")
            support.make_geotiff(scene, [support.pattern(9, 9, 1)])
            ran = profile.run_algorithm("workbench", {"INPUT": scene, "NAME": "toolongname",
                                                      "FOLDER": os.path.join(profile.root, "w")})
            self.assertNotEqual(ran.returncode, 0)
            self.assertIn("ERROR:\tTOOLONGNAME is not a name the workbench can type", ran.stderr)
        finally:
            profile.remove()


if __name__ == "__main__":
    unittest.main()
