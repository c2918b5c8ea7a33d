#!/usr/bin/env python3
"""Writes the scripted sessions of the painting aids in tests/data/scripts/, derived from the first
level's one_stroke_per_zone.json (written by gen_first_level_script.py), so a change of the first
level flows into them when this tool is run again after that one:

  undo_and_wipe.json            the right eye's crease in two strokes, one undone, the zone wiped
                                by holding the undo button, the wipe undone
  symmetry_brush.json           the mirror turned on for the right eye; the left eye needs no painting
  zoom_lens.json                the lens turned on in the settings, then the liner painted
  zoom_lens_after_restart.json  a returning player (the same data folder) paints the liner again
  zoom_lens_default_off.json    the same liner without the setting

Screenshot names are what tests/scenarios/PaintingFeelScenarioTest.cpp reads. Points are design
pixels, top-left origin; the undo button's middle is at (107, 767).

Run from the repository root: python3 tools/gen_painting_feel_scripts.py
"""
import json
import os
import sys

FOLDER = os.path.join("tests", "data", "scripts")
UNDO_BUTTON = [107, 767]


def load(name):
    with open(os.path.join(FOLDER, name)) as f:
        return json.load(f)


def write(name, steps):
    with open(os.path.join(FOLDER, name), "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(s) for s in steps) + "\n]\n")
    print("wrote", name)


def index_of_shot(src, name):
    return [k for k, s in enumerate(src) if s.get("screenshot") == name][0]


def undo_script(src):
    # Up to the crease of the right eye (the lid done and Next pressed).
    end = index_of_shot(src, "zone_3_crease_right.png") - 3
    head = [s for s in src[: end + 1] if "screenshot" not in s]
    assert head[-1] == {"press": "NextButton"}, head[-1]
    return head + [
        {"wait": 0.9},  # the brush slides to the crease
        {"screenshot": "undo_fresh.png"},
        {"drag": [[360, 640], [210, 580], [510, 580], [510, 620], [210, 620]], "seconds": 0.5},
        {"wait": 0.2},
        {"drag": [[210, 620], [210, 660], [510, 660], [510, 700], [210, 700]], "seconds": 0.5},
        {"wait": 0.3},
        {"expect": {"active": "UndoIcon"}},
        {"screenshot": "undo_two_strokes.png"},
        {"press": "UndoButton"},
        {"wait": 0.3},
        {"screenshot": "undo_one_stroke_back.png"},
        {"drag": [UNDO_BUTTON, UNDO_BUTTON], "seconds": 1.2},  # a hold: the wipe
        {"wait": 0.3},
        {"screenshot": "undo_wiped.png"},
        {"press": "UndoButton"},
        {"wait": 0.3},
        {"screenshot": "undo_wipe_taken_back.png"},
    ]


def symmetry_script(src):
    end = index_of_shot(src, "zone_6_lid_left.png")
    cut = [k for k in range(end) if src[k] == {"press": "NextButton"}][-1]
    steps = []
    toggled = False
    for k, s in enumerate(src[: cut + 1]):
        if "screenshot" in s:
            steps.append({"screenshot": s["screenshot"].replace("zone_", "symmetry_")})
            continue
        if toggled and "wait" in s and steps[-1] == {"expect": {"active": "SymmetryOn"}}:
            steps.append({"wait": round(s["wait"] - 0.5, 3)})  # the toggle's half second comes out of it
            continue
        steps.append(s)
        # The toggle, once the first eye's task has started (after the foundation's reward).
        if s == {"expect": {"inactive": "StepCompleted"}} and not toggled:
            steps += [{"wait": 0.5}, {"expect": {"active": "SymmetryOff"}}, {"press": "SymmetryButton"},
                      {"expect": {"active": "SymmetryOn"}}]
            toggled = True
    return steps + [
        {"wait": 3.0}, {"expect": {"active": "StepCompleted"}}, {"screenshot": "symmetry_eyes_done.png"},
        {"press": "CollectButton"}, {"wait": 7.5}, {"press": "CloseButton"}, {"wait": 0.3},
        {"expect": {"inactive": "StepCompleted"}}, {"wait": 0.6}, {"screenshot": "symmetry_both_eyes.png"},
    ]


def lens_body(src, shot):
    start = [k for k, s in enumerate(src) if s == {"press": "StartButton"}][0]
    liner = index_of_shot(src, "zone_5_liner_right.png")
    out = []
    for k in range(start, liner + 1):
        s = src[k]
        if "screenshot" in s:
            if k == liner:
                out.append({"screenshot": shot})
            continue
        if k == liner - 1 and "wait" in s:
            out.append({"wait": 0.1})  # the lens stays a moment after the finger lifts
            continue
        out.append(s)
    return out


def main():
    if not os.path.isdir(FOLDER):
        sys.exit("run from the repository root")
    src = load("one_stroke_per_zone.json")
    start = [k for k, s in enumerate(src) if s == {"press": "StartButton"}][0]
    write("undo_and_wipe.json", undo_script(src))
    write("symmetry_brush.json", symmetry_script(src))
    write("zoom_lens.json", src[:start] + [
        {"press": "SettingButton"}, {"wait": 0.5}, {"expect": {"active": "ZoomLensSetting"}},
        {"press": "ZoomLensSwitch"}, {"wait": 0.2}, {"press": "Close"}, {"wait": 0.5}] +
        lens_body(src, "lens_liner.png"))
    write("zoom_lens_after_restart.json", load("returning_player.json") + lens_body(src, "lens_liner_after_restart.png"))
    write("zoom_lens_default_off.json", src[:start] + lens_body(src, "lens_liner_default.png"))


if __name__ == "__main__":
    main()
