#!/usr/bin/env python3
"""Writes the scripted sessions of the resume scenario (tests/scenarios/ResumeAfterKillTest.cpp).

Each session is cut from a committed level session, so a change to those flows into these by
running this tool again:
  - the first level (first_level.json): a session that plays up to the left eye and paints a stroke
    or two on it before it is killed, and the next start's session that continues, paints the left
    eye and presses Next until the eye step is done;
  - the DIY level (diy_level_cut_crease.json, then the photo of diy_photo_post.json): a session
    killed on the lips after the lip style is picked, and one that continues, paints the lips and
    takes the photo;
  - a session that answers the offer with New, and one where no offer comes.

Run from the repository root: tools/gen_resume_sessions.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "data", "scripts")

# The killed sessions end in a wait longer than any test runs: the test kills the game there.
HOLD = [{"wait": 100000.0}]
# The next start: the returning player's menu, then the offer.
OFFER = [{"wait": 5.0}, {"expect": {"active": "ResumePanel"}}, {"expect": {"active": "ContinueButton"}},
         {"expect": {"active": "NewLookButton"}}]


def load(name):
    with open(os.path.join(SCRIPTS, name)) as f:
        return json.load(f)


def save(name, steps):
    with open(os.path.join(SCRIPTS, name), "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(s) for s in steps) + "\n]\n")


def presses(steps, name):
    return [i for i, s in enumerate(steps) if s.get("press") == name]


def first_level():
    steps = load("first_level.json")
    nexts = presses(steps, "NextButton")
    # Next number 5 ends the right eye (the foundation's Next, then one per layer of the 4-layer eye);
    # number 9 ends the left eye. The test checks by name that the kill lands on "Eye_Left".
    right_done, left_done = nexts[4], nexts[8]
    # After the right eye: the sub-step's pause, then the left eye's strokes.
    first_stroke = next(i for i in range(right_done + 1, len(steps)) if "drag" in steps[i])
    killed = steps[:first_stroke] + [{"screenshot": "resume_before_kill.png"}] + \
        steps[first_stroke:first_stroke + 2] + HOLD
    cont = OFFER + [{"screenshot": "resume_offer.png"}, {"press": "ContinueButton"},
                    {"expect": {"inactive": "ResumePanel"}}, {"wait": 6.5},
                    {"screenshot": "resume_continued.png"}] + \
        steps[first_stroke:left_done + 1] + [{"wait": 0.6}, {"expect": {"active": "StepCompleted"}}, {"wait": 0.5}]
    save("resume_first_level_killed.json", killed)
    save("resume_first_level_continue.json", cont)


def diy_level():
    steps = load("diy_level_cut_crease.json")
    photo = load("diy_photo_post.json")
    lip_pick = next(i for i, s in enumerate(steps) if str(s.get("press", "")).startswith("LipStyle_"))
    lips_start = next(i for i in presses(steps, "NextButton") if i > lip_pick)
    first_stroke = next(i for i in range(lips_start + 1, len(steps)) if "drag" in steps[i])
    killed = steps[:first_stroke + 1] + HOLD
    # What follows the Next that started the lips, up to the finished look's picture.
    finished = next(i for i, s in enumerate(steps) if s.get("screenshot") == "cut_crease_finished.png")
    after_lips_start = lips_start + 1
    capture = next(i for i, s in enumerate(photo) if s.get("press") == "CaptureButton")
    thumbnail = next(i for i in range(capture, len(photo)) if "file" in photo[i].get("expect", {}))
    cont = OFFER + [{"screenshot": "resume_diy_offer.png"}, {"press": "ContinueButton"},
                    {"expect": {"inactive": "ResumePanel"}}, {"wait": 3.2}] + \
        steps[after_lips_start:finished + 1] + photo[capture - 2:thumbnail + 1] + [{"wait": 1.0}]
    save("resume_diy_killed.json", killed)
    save("resume_diy_continue.json", cont)


def new_look():
    save("resume_new.json", OFFER + [{"press": "NewLookButton"}, {"expect": {"inactive": "ResumePanel"}},
                                     {"wait": 0.5}, {"expect": {"active": "StartButton"}}])
    # A kept level that cannot be used is never offered.
    save("resume_not_offered.json", [{"wait": 5.0}, {"expect": {"active": "StartButton"}},
                                     {"expect": {"inactive": "ResumePanel"}}])


if __name__ == "__main__":
    first_level()
    diy_level()
    new_look()
