#!/usr/bin/env python3
"""The level generator refuses to guess a painter's completion share, and the level table that the
generators share refuses levels out of order or on a car it does not have."""
import importlib.util
import json
import os
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
module_spec = importlib.util.spec_from_file_location("make_levels", os.path.join(SCRIPTS, "make-levels.py"))
make_levels = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(make_levels)


class CoverageTest(unittest.TestCase):
    def setUp(self):
        self.saved = make_levels.COVERAGE

    def tearDown(self):
        make_levels.COVERAGE = self.saved

    def test_a_layer_without_a_share_is_an_error_naming_it(self):
        make_levels.COVERAGE = {"car1_mud": 36.0}
        with self.assertRaises(SystemExit) as e:
            make_levels.painter("FoamOn", 1, "foam", True, False)
        self.assertIn("car1_foam", str(e.exception))

    def test_a_measured_share_sets_the_completion(self):
        make_levels.COVERAGE = {"car1_mud": 36.0, "car1_foam": 40.0}
        cases = [("mud", False, 3.6), ("foam", True, 36.0)]  # erase to a tenth, reveal to nine tenths
        for layer, reveal, done in cases:
            with self.subTest(layer=layer):
                p = make_levels.painter("Layer", 1, layer, reveal, False)
                handler = next(c for c in p["components"] if c["type"] == "MaskingEventHandler")
                self.assertEqual(handler["fields"]["CompletePercentage"], done)

    def test_a_missing_coverage_file_is_an_error_naming_it(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "coverage.json")
            with self.assertRaises(SystemExit) as e:
                make_levels.load_coverage(path)
            self.assertIn(path, str(e.exception))
            with open(path, "w") as f:
                json.dump({"car0_mud": 30.0}, f)
            self.assertEqual(make_levels.load_coverage(path), {"car0_mud": 30.0})


class LevelTableTest(unittest.TestCase):
    def setUp(self):
        self.scenekit = sys.modules["scenekit"]
        self.saved = self.scenekit.LEVELS_TABLE
        self.dir = tempfile.TemporaryDirectory()
        self.scenekit.LEVELS_TABLE = os.path.join(self.dir.name, "levels.json")

    def tearDown(self):
        self.scenekit.LEVELS_TABLE = self.saved
        self.dir.cleanup()

    def table(self, levels, cars=2):
        with open(self.scenekit.LEVELS_TABLE, "w") as f:
            json.dump({"cars": cars, "levels": levels}, f)
        return self.scenekit.level_table()

    def test_levels_in_order_on_known_cars_are_read(self):
        levels = [{"scene": "Level_1", "car": 1}, {"scene": "Level_2", "car": 0}]
        self.assertEqual(self.table(levels)["levels"], levels)

    def test_a_level_out_of_order_or_on_a_missing_car_is_an_error_naming_it(self):
        cases = [("skipped number", [{"scene": "Level_1", "car": 0}, {"scene": "Level_3", "car": 1}], "level 2"),
                 ("car past the count", [{"scene": "Level_1", "car": 2}], "level 1"),
                 ("negative car", [{"scene": "Level_1", "car": -1}], "level 1")]
        for what, levels, named in cases:
            with self.subTest(what):
                with self.assertRaises(SystemExit) as e:
                    self.table(levels)
                self.assertIn(named, str(e.exception))


if __name__ == "__main__":
    unittest.main()
