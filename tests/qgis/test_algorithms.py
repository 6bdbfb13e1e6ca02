"""Every algorithm of the sparn provider, run through qgis_process, writes the
very bytes of the tool run directly on the same files, with the input's place
and no-data. The tool's command lines are written out here as a user would
type them, not taken from the plugin."""

import os
import re
import unittest

from osgeo import gdal

import qgis_support as support

# (case, algorithm, parameters, the tool and its arguments; IN_*, OUT stand for the files)
RASTER_CASES = [
    ("3x3 with the editor's kernel", "3x3", {"INPUT": "SCENE"}, ["sparn-filter", "3x3", "SCENE", "OUT"]),
    ("3x3 with a kernel summing to 0", "3x3",
     {"INPUT": "SCENE", "C11": -1, "C12": -1, "C13": -1, "C21": -1, "C22": 8, "C23": -1, "C31": -1, "C32": -1,
      "C33": -1},
     ["sparn-filter", "3x3", "SCENE", "OUT", "--kernel", "-1 -1 -1 -1 8 -1 -1 -1 -1"]),
    ("3x3 with the extreme weights", "3x3", {"INPUT": "SCENE", "C11": -32768, "C33": 32767, "C22": 0},
     ["sparn-filter", "3x3", "SCENE", "OUT", "--kernel", "-32768 2 3 4 0 6 7 8 32767"]),
    ("median", "median", {"INPUT": "SCENE"}, ["sparn-filter", "median", "SCENE", "OUT"]),
    ("median of band 2 on one thread", "median", {"INPUT": "SCENE", "BAND": 2, "THREADS": 1},
     ["sparn-filter", "median", "SCENE", "OUT", "-b", "2", "--threads", "1"]),
    ("texture", "texture", {"INPUT": "SCENE"}, ["sparn-filter", "texture", "SCENE", "OUT"]),
    ("smoothing", "smooth", {"INPUT": "SCENE"}, ["sparn-filter", "smooth", "SCENE", "OUT"]),
    ("Roberts gradient", "gradient", {"INPUT": "SCENE"}, ["sparn-filter", "gradient", "SCENE", "OUT"]),
    ("smoothing a 16-bit band between two values", "smooth",
     {"INPUT": "WORDS", "SCALING": 1, "LOW": 100, "HIGH": 3000.5},
     ["sparn-filter", "smooth", "WORDS", "OUT", "--scale", "100", "3000.5"]),
    ("median of a 16-bit band between its percentiles", "median",
     {"INPUT": "WORDS", "SCALING": 2, "LOW": 2, "HIGH": 98},
     ["sparn-filter", "median", "WORDS", "OUT", "--percent", "2", "98"]),
    ("NDVI of two layers", "ndvi", {"INPUT_A": "NIR", "INPUT_B": "RED"},
     ["sparn-calc", "ndvi", "NIR", "RED", "OUT"]),
    ("NDVI of two bands of one layer", "ndvi", {"INPUT_A": "SCENE", "BAND_A": 2, "BAND_B": 1},
     ["sparn-calc", "ndvi", "SCENE", "OUT", "--bands", "2,1"]),
    ("ratio with the starting box", "ratio", {"INPUT_A": "NIR", "INPUT_B": "RED"},
     ["sparn-calc", "ratio", "NIR", "RED", "OUT", "--gain", "240.28923", "--offset", "-116.139793"]),
    ("ratio with a gain and offset of its own", "ratio",
     {"INPUT_A": "NIR", "INPUT_B": "RED", "GAIN": 0.5, "OFFSET": 10},
     ["sparn-calc", "ratio", "NIR", "RED", "OUT", "--gain", "0.5", "--offset", "10"]),
    ("masking with a range", "mask", {"INPUT_A": "NIR", "INPUT_B": "RED", "RANGE_LOW": 50, "RANGE_HIGH": 200},
     ["sparn-calc", "mask", "NIR", "RED", "OUT", "--range", "50", "200"]),
    ("masking with one value", "mask", {"INPUT_A": "NIR", "INPUT_B": "RED", "RANGE_LOW": 100, "RANGE_HIGH": 100},
     ["sparn-calc", "mask", "NIR", "RED", "OUT", "--range", "100", "100"]),
    ("arithmetic with the form's 1, 2 and 3", "arith", {"INPUT_A": "NIR", "INPUT_B": "RED"},
     ["sparn-calc", "arith", "NIR", "RED", "OUT"]),
    ("arithmetic with coefficients of its own", "arith",
     {"INPUT_A": "SCENE", "BAND_A": 1, "BAND_B": 2, "COEFFICIENT_A": -1, "COEFFICIENT_B": 0.5,
      "COEFFICIENT_C": 128},
     ["sparn-calc", "arith", "SCENE", "OUT", "--bands", "1,2", "--coefficients", "-1", "0.5", "128"]),
]

# (case, parameters, the arguments of sparn-convert import after SOURCE NAME)
IMPORT_CASES = [
    ("import of band 1", {"INPUT": "SCENE"}, ["import", "SCENE", "NAME"]),
    ("import of band 2 fitted", {"INPUT": "SCENE", "BAND": 2, "FIT": "true"},
     ["import", "SCENE", "NAME", "--band", "2", "--fit"]),
    ("import of a window", {"INPUT": "SCENE", "WINDOW_X": 3, "WINDOW_Y": 2, "WINDOW_WIDTH": 10,
                            "WINDOW_HEIGHT": 5},
     ["import", "SCENE", "NAME", "--window", "3", "2", "10", "5"]),
    ("import sampled", {"INPUT": "SCENE", "SAMPLE": 3}, ["import", "SCENE", "NAME", "--sample", "3"]),
    ("import of a 16-bit band between two values", {"INPUT": "WORDS", "SCALING": 1, "LOW": 0, "HIGH": 4000},
     ["import", "WORDS", "NAME", "--scale", "0", "4000"]),
]

PIXELS = 37  # not a multiple of 8, so a line's end is not a block's
LINES = 23


class AlgorithmsEqualTheTools(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = support.QgisProfile()
        cls.folder = os.path.join(cls.profile.root, "data")
        os.makedirs(cls.folder)
        cls.files = {name: os.path.join(cls.folder, name.lower() + ".tif")
                     for name in ("SCENE", "NIR", "RED", "WORDS")}
        support.make_geotiff(cls.files["SCENE"], [support.pattern(PIXELS, LINES, 1),
                                                  support.pattern(PIXELS, LINES, 2)], no_data=0)
        support.make_geotiff(cls.files["NIR"], [support.pattern(PIXELS, LINES, 3)], no_data=0)
        support.make_geotiff(cls.files["RED"], [support.pattern(PIXELS, LINES, 4)], no_data=0)
        words = [[(v * 17) % 4096 for v in row] for row in support.pattern(PIXELS, LINES, 5)]
        support.make_geotiff(cls.files["WORDS"], [words], gdal.GDT_UInt16, epsg=4326,
                             geotransform=(10.0, 0.001, 0.0, 50.0, 0.0, -0.001))

    @classmethod
    def tearDownClass(cls):
        cls.profile.remove()

    def files_of(self, words, out):
        return [self.files.get(w, out if w == "OUT" else w) if isinstance(w, str) else str(w) for w in words]

    def test_every_raster_algorithm_writes_the_tools_bytes(self):
        for number, (case, algorithm, parameters, command) in enumerate(RASTER_CASES):
            with self.subTest(case):
                through_qgis = os.path.join(self.folder, "q{}.tif".format(number))
                direct = os.path.join(self.folder, "t{}.tif".format(number))
                given = {k: self.files.get(v, v) if isinstance(v, str) else v for k, v in parameters.items()}
                given["OUTPUT"] = through_qgis
                ran = self.profile.run_algorithm(algorithm, given)
                self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
                tool = support.run_tool(command[0], *self.files_of(command[1:], direct))
                self.assertEqual(tool.returncode, 0, tool.stderr)
                self.assertEqual(support.read_bytes(through_qgis), support.read_bytes(direct))
                first_input = self.files[parameters.get("INPUT", parameters.get("INPUT_A"))]
                place, source = support.place_of(through_qgis), support.place_of(first_input)
                self.assertEqual(place["geotransform"], source["geotransform"])
                self.assertEqual(place["epsg"], source["epsg"])
                self.assertEqual(place["size"][:2], source["size"][:2])
                self.assertEqual(place["type"], "Byte")
                self.assertEqual(place["no_data"], support.place_of(direct)["no_data"])
                self.assertEqual(ran.stderr, "", "a clean run says nothing on standard error")

    def test_import_writes_the_image_file_and_sidecar_of_the_tool(self):
        for number, (case, parameters, command) in enumerate(IMPORT_CASES):
            with self.subTest(case):
                # The sidecar names its image: both are IMAGE, in folders of their own.
                through_qgis = os.path.join(self.folder, "q{}".format(number), "IMAGE")
                direct = os.path.join(self.folder, "t{}".format(number), "IMAGE")
                os.makedirs(os.path.dirname(direct))
                given = {k: self.files.get(v, v) if isinstance(v, str) else v for k, v in parameters.items()}
                given["OUTPUT"] = through_qgis + ".DAT"
                ran = self.profile.run_algorithm("import", given)
                self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
                words = [direct if w == "NAME" else w for w in command]
                tool = support.run_tool("sparn-convert", *self.files_of(words, direct))
                self.assertEqual(tool.returncode, 0, tool.stderr)
                self.assertEqual(support.read_bytes(through_qgis + ".DAT"), support.read_bytes(direct + ".DAT"))
                self.assertEqual(support.read_bytes(through_qgis + ".GEO"), support.read_bytes(direct + ".GEO"))

    def test_a_temporary_output_lands_where_qgis_puts_it(self):
        # qgis_process removes its temporary folder when it ends, so the file is seen in the
        # tool's command line and the results, both in that folder.
        ran = self.profile.run_algorithm("median", {"INPUT": self.files["SCENE"], "OUTPUT": "TEMPORARY_OUTPUT"})
        self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
        found = re.search(r"^OUTPUT:\t(.+/OUTPUT\.tif)$", ran.stdout.split("Results")[-1], re.MULTILINE)
        self.assertIsNotNone(found, ran.stdout)
        self.assertIn("sparn-filter median {} {} ".format(self.files["SCENE"], found.group(1)), ran.stdout)

    def test_the_tools_progress_reaches_qgis(self):
        ran = self.profile.run_algorithm("smooth", {"INPUT": self.files["SCENE"],
                                                    "OUTPUT": os.path.join(self.folder, "progress.tif")})
        self.assertEqual(ran.returncode, 0, ran.stderr)
        # qgis_process draws the feedback's progress as GDAL's ticks of its own.
        self.assertIn("0...10...20...30...40...50...60...70...80...90...100", ran.stdout)

    def test_every_algorithm_says_what_it_computes_and_which_screen_gives_it(self):
        for algorithm in ("3x3", "median", "texture", "smooth", "gradient", "ndvi", "ratio", "mask", "arith",
                          "import", "workbench"):
            with self.subTest(algorithm):
                shown = self.profile.qgis_process("help", "sparn:" + algorithm)
                self.assertEqual(shown.returncode, 0, shown.stderr)
                if algorithm not in ("import", "workbench"):
                    self.assertIn("The workbench gives the same result in ", shown.stdout)
                    self.assertIn("no-data", shown.stdout)


if __name__ == "__main__":
    unittest.main()
