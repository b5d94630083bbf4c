#!/usr/bin/env python3
"""Tests of the art generator's own machinery: the pose evaluator the gallery relies on, sprites
that leave their box, and a whole run (authored files win, an unchanged second run is skipped)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cairo  # noqa: E402

import common  # noqa: E402
import pose  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))


def write_skeleton(d, data):
    # One 10 x 10 white sprite is enough to see where a slot lands.
    img = cairo.ImageSurface(cairo.FORMAT_ARGB32, 10, 10)
    ctx = cairo.Context(img)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    img.write_to_png(os.path.join(d, "t.png"))
    with open(os.path.join(d, "t.spriteatlas"), "w") as f:
        json.dump({"texture": "t.png", "sprites": {"dot": {"x": 0, "y": 0, "w": 10, "h": 10, "pivot": [0.5, 0.5]},
                                                   "dot_red": {"x": 0, "y": 0, "w": 10, "h": 10, "pivot": [0.5, 0.5]}}}, f)
    path = os.path.join(d, "t_SkeletonData.asset")
    with open(path, "w") as f:
        json.dump(data, f)
    return path


class PoseTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.sk = pose.Skeleton(write_skeleton(self.dir, {
            "name": "t", "atlas": "t.spriteatlas", "size": [1, 1],
            "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90},
                      {"name": "hand", "parent": "arm", "x": 1, "y": 0, "scaleX": 2, "scaleY": 1}],
            "slots": [{"name": "s", "bone": "hand", "attachment": "dot", "color": "ffffffff"}],
            "skins": {"default": {"s": {"dot": {"sprite": "dot", "x": 0, "y": 0, "width": 0.1, "height": 0.1},
                                        "dot_red": {"sprite": "dot_red", "x": 0, "y": 0, "width": 0.1, "height": 0.1}}}},
            "animations": {
                "turn": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]},
                                                  "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 0.5, "y": 1}]}}},
                "step": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                                                        {"time": 1, "x": 0, "y": 5}]}}},
                "red": {"duration": 0.1, "slots": {"s": {"attachment": [{"time": 0, "name": "dot_red"}],
                                                        "color": [{"time": 0, "color": "ffffff00"}]}}}}}))

    def point(self, tracks, bone="hand"):
        world, slots = self.sk.pose(tracks)
        x, y = self.sk.point(world, bone)
        return round(x, 4), round(y, 4), slots

    def test_keys_are_offsets_and_factors_on_the_setup_pose(self):
        # Setup: the arm points up from (1, 0), so the hand sits at (1, 1).
        self.assertEqual(self.point([])[:2], (1.0, 1.0))
        # Halfway the arm has turned by -45 degrees from its setup rotation of 90.
        x, y, _ = self.point([("turn", 0.5)])
        self.assertAlmostEqual(x, 1 + 0.7071, places=3)
        self.assertAlmostEqual(y, 0.7071, places=3)
        # At the end it points along +x.
        self.assertEqual(self.point([("turn", 1.0)])[:2], (2.0, 0.0))

    def test_stepped_keys_hold_until_the_next_key(self):
        self.assertEqual(self.point([("step", 0.99)])[:2], (1.0, 1.0))
        self.assertEqual(self.point([("step", 1.0)])[:2], (1.0, 6.0))

    def test_a_later_track_swaps_attachments_and_colours(self):
        _, _, slots = self.point([("turn", 0.2), ("red", 0.0)])
        (_, att, col), = slots
        self.assertEqual(att, "dot_red")
        self.assertEqual(col[3], 0.0)


class SpriteTest(unittest.TestCase):
    @staticmethod
    def edge_pixels(img):
        w, h, stride, data = img.get_width(), img.get_height(), img.get_stride(), img.get_data()
        return sum(1 for y in range(h) for x in range(w)
                   if (x in (0, w - 1) or y in (0, h - 1)) and data[y * stride + x * 4 + 3] > 0)

    def test_a_drawing_inside_its_box_keeps_the_margin_clear(self):
        img = common.sprite(40, 40, lambda c, w, h: common.cel(c, common.PIX, lambda cc: common.circle(cc, 20, 20, 17),
                                                               (0.2, 0.5, 0.9)), pad=3)
        self.assertEqual((img.get_width(), img.get_height()), (46, 46))
        self.assertEqual(self.edge_pixels(img), 0)

    def test_a_drawing_that_leaves_its_box_shows_on_the_edge(self):
        img = common.sprite(40, 40, lambda c, w, h: common.flat(c, common.PIX, lambda cc: common.circle(cc, 20, 20, 30),
                                                                (0.2, 0.5, 0.9)), pad=3)
        self.assertGreater(self.edge_pixels(img), 0)


class RunTest(unittest.TestCase):
    def test_authored_files_win_and_an_unchanged_run_is_skipped(self):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        src, out = os.path.join(tmp, "src"), os.path.join(tmp, "out")
        shutil.copytree(os.path.join(ROOT, "Assets"), os.path.join(src, "Assets"))
        authored = os.path.join(src, "Assets", "GameMain", "Res", "Atlas", "Skill.spriteatlas")
        os.makedirs(os.path.dirname(authored))
        with open(authored, "w") as f:
            f.write('{"texture": "mine.png", "sprites": {}}')
        cmd = [sys.executable, os.path.join(HERE, "assetgen.py"), "--art", os.path.join(src, "Assets", "GameMain", "Art"),
               "--tables", os.path.join(src, "Assets", "GameMain", "DataTables"), "--source", src, "--out", out,
               "--stamp", os.path.join(tmp, "stamp"), "--jobs", "4"]
        first = subprocess.run(cmd, capture_output=True, text=True, check=True)
        self.assertIn("skeletons", first.stdout)
        with open(os.path.join(out, "Assets", "GameMain", "Res", "Atlas", "Skill.spriteatlas")) as f:
            self.assertIn("mine.png", f.read())
        second = subprocess.run(cmd, capture_output=True, text=True, check=True)
        self.assertIn("up to date", second.stdout)
        # A changed description regenerates.
        with open(os.path.join(src, "Assets", "GameMain", "Art", "atlases.json"), "a") as f:
            f.write("\n")
        third = subprocess.run(cmd, capture_output=True, text=True, check=True)
        self.assertIn("skeletons", third.stdout)


if __name__ == "__main__":
    unittest.main()
