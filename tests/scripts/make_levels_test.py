#!/usr/bin/env python3
"""The level generator refuses to guess a painter's completion share."""
import importlib.util
import json
import os
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
spec = importlib.util.spec_from_file_location("make_levels", os.path.join(SCRIPTS, "make-levels.py"))
make_levels = importlib.util.module_from_spec(spec)
spec.loader.exec_module(make_levels)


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


if __name__ == "__main__":
    unittest.main()
