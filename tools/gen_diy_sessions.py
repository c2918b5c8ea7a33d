#!/usr/bin/env python3
"""Writes the scripted sessions that play the DIY level from the main menu's Start to the finished
look, as a returning player (the scenario test seeds her preferences and save), one per style
combination. Run from the repository root:

    python3 tools/gen_diy_sessions.py

Each session picks an eye style, some of its zone choices, an eyeliner shape, a highlighter area, a
blush area and a lipstick style, paints every zone with a few strokes and presses Next; the menus'
buttons are named after their sub-menu ("DIY_EyeColours_Button_4" is the fifth colour offered).
Entries 2, 3, 6 and 7 of a DIY menu and every texture but the first ask for an advertisement, so the
sessions choose among the others. Screenshots land beside the run's own.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tests", "data", "scripts")


def strokes(cx, cy, w, h, n=4):
    return [{"drag": [[cx - w / 2, cy - h / 2 + h * i / (n - 1)], [cx + w / 2, cy - h / 2 + h * i / (n - 1)]],
             "seconds": 0.25} for i in range(n)]


def paint(cx, cy, w, h, choice=None):
    """One zone: optionally a choice from its menu once it has slid in, strokes, then Next."""
    s = [{"wait": 0.9}]
    if choice:
        s += [{"press": choice}, {"wait": 0.2}]
    s += strokes(cx, cy, w, h) + [{"wait": 3.3}, {"press": "NextButton"}]
    return s


def pick(button, then_wait=1.6):
    """A menu task: the button, then Next once it shows."""
    return [{"wait": 1.2}, {"press": button}, {"wait": then_wait}, {"press": "NextButton"}]


def collect(ad_follows=True):
    s = [{"wait": 0.5}, {"expect": {"active": "StepCompleted"}}, {"press": "CollectButton"}]
    if ad_follows:  # the step reward is followed by an interstitial
        s += [{"wait": 7.5}, {"press": "CloseButton"}, {"wait": 0.3}]
    return s + [{"expect": {"inactive": "StepCompleted"}}, {"wait": 1.0}]


RIGHT_EYE = (350, 540, 300, 160)
LEFT_EYE = (370, 540, 300, 160)


def eye_pass(centre, zone_choices, liner_area, highlight_area, picks=True, decorate=()):
    cx, cy, w, h = centre
    s = []
    for choice in zone_choices:
        s += paint(cx, cy, w, h, choice)
    s += paint(cx, cy - 70, w, 80)  # eyebrows
    if picks:
        s += pick(liner_area)
    s += paint(cx, cy + 20, w, 100)
    if picks:
        s += pick(highlight_area)
    s += paint(cx, cy - 60, w, 120)
    if decorate:
        # The style's decorations: the first of the menu on each spot it offers, one after the other.
        s += [{"wait": 1.5}, {"expect": {"active": "DIY_Decorations"}}]
        for x, y in decorate:
            s += [{"tap": [x, y]}, {"wait": 0.6}]
    return s


def foundation():
    """The sponge taken from its rest and swept over the face, then Next and its step's reward."""
    s = [{"drag": [[512, 864], [208, 576]], "seconds": 0.26}] * 4
    for _ in range(4):
        s += [{"drag": [[156, 720], [564, 720]], "seconds": 0.25}] * 3 + [{"drag": [[360, 589], [360, 851]], "seconds": 0.2}]
        s += [{"drag": [[564, 600], [156, 600]], "seconds": 0.25}] * 3 + [{"drag": [[360, 470], [360, 720]], "seconds": 0.2}]
    return s + [{"wait": 0.9}, {"press": "NextButton"}] + collect(ad_follows=False)


def home_and_again():
    """Into the eye style's first zone, home, and the level from Start again: its menus come back."""
    s = [{"wait": 4.0}, {"press": "StartButton"}, {"wait": 3.2}] + foundation()
    s += [{"wait": 1.0}, {"press": "EyeStyle_2"}, {"wait": 5.5}, {"press": "NextButton"}, {"wait": 1.5},
          {"expect": {"active": "DIY_EyeTextures"}}, {"screenshot": "first_visit.png"},
          {"press": "ExitButton"}, {"wait": 0.3}, {"press": "YesButton"}, {"wait": 3.0},
          {"expect": {"active": "StartButton"}}, {"expect": {"inactive": "DIY_EyeTextures"}},
          {"press": "StartButton"}, {"wait": 3.2}] + foundation()
    s += [{"wait": 1.0}, {"expect": {"active": "DIY_EyeStyles"}}, {"press": "EyeStyle_4"}, {"wait": 5.5},
          {"press": "NextButton"}, {"wait": 1.5}, {"expect": {"active": "DIY_EyeGradients"}},
          {"screenshot": "second_visit.png"}]
    return s


def session(name, eye_button, zone_choices, liner, highlighter, blush, lip_button, lip_choices, skip_left,
            decorate=()):
    s = [{"wait": 4.0}, {"expect": {"active": "StartButton"}}, {"press": "StartButton"}, {"wait": 3.2}]
    s += foundation()
    s += [{"wait": 1.0}, {"expect": {"active": "DIY_EyeStyles"}}, {"press": eye_button}, {"wait": 5.5},
          {"press": "NextButton"}, {"wait": 2.0}]
    s += eye_pass(RIGHT_EYE, zone_choices, liner, highlighter, decorate=decorate)
    s += [{"screenshot": f"{name}_right_eye.png"}] + collect()
    if skip_left:
        # The second eye done for her after a rewarded advertisement.
        s += [{"wait": 1.0}, {"expect": {"active": "SkipButton"}}, {"press": "SkipButton"}, {"wait": 2.5},
              {"expect": {"active": "RewardedCard"}}, {"wait": 11.0}, {"expect": {"inactive": "RewardedCard"}},
              {"wait": 1.0}]
    else:
        s += eye_pass(LEFT_EYE, [None] * len(zone_choices), None, None, picks=False)
    s += pick(blush) + paint(360, 600, 500, 200) + [{"screenshot": f"{name}_eyes.png"}] + collect()
    s += [{"wait": 1.0}, {"expect": {"active": "DIY_LipStyles"}}, {"press": lip_button}, {"wait": 5.0},
          {"press": "NextButton"}, {"wait": 2.0}]
    for choice in lip_choices:
        s += paint(360, 640, 300, 120, choice)
    s += collect() + [{"wait": 2.0}, {"expect": {"active": "GamePlay"}}, {"screenshot": f"{name}_finished.png"}]
    return s


SESSIONS = {
    # Cut Crease (crease, glitter lid, outer V gradient, lower lash, inner corner), cat-eye liner, brow
    # bone highlight, apple blush; Ombre Kiss lips (upper, lower, gradient centre). Both eyes painted.
    "diy_level_cut_crease": session(
        "cut_crease", "EyeStyle_3",
        ["DIY_EyeColours_Button_4", None, "DIY_EyeGradients_Button_1", "DIY_EyeColours_Button_5", None],
        "DIY_EyeLinerStyles_Button_1", "DIY_HighlighterAreas_Button_0", "DIY_BlushAreas_Button_0",
        "LipStyle_1", ["DIY_LipColours_Button_4", "DIY_LipColours_Button_4", "DIY_LipGradients_Button_1"], False),
    # Spotlight (outer lid, patterned inner lid, glitter halo, crease), classic liner, inner-corner glow,
    # gold stars on the three spots beside the eye, lifted blush; Velvet Dream lips (patterned upper, gradient lower, corners). The left eye is skipped.
    "diy_level_spotlight_skip": session(
        "spotlight", "EyeStyle_5",
        ["DIY_EyeColours_Button_1", None, None, "DIY_EyeColours_Button_5"],
        "DIY_EyeLinerStyles_Button_0", "DIY_HighlighterAreas_Button_1", "DIY_BlushAreas_Button_1",
        "LipStyle_5", [None, "DIY_LipGradients_Button_1", "DIY_LipColours_Button_1"], True,
        decorate=[(480, 656), (506, 617), (451, 695)]),
    # Glitter Pop's first zone, home, then Start again and Ombre Dream's first zone (a gradient).
    "diy_level_home_and_again": home_and_again(),
}


def photo_and_post():
    """After the finished look: the photo (capture button, flash, the look's thumbnail), then its post
    paid three times over after a watched house advertisement, and home to the main menu."""
    return [{"wait": 1.0}, {"expect": {"active": "CaptureButton"}}, {"press": "CaptureButton"},
            {"expect": {"active": "Flash"}}, {"wait": 5.06}, {"expect": {"file": "DIY_0_Thumbnail.png"}},
            {"expect": {"inactive": "Flash"}}, {"wait": 1.0}, {"expect": {"active": "InstaPost"}},
            {"expect": {"text": {"object": "Name", "equals": "Mia"}}},
            {"expect": {"text": {"object": "Collected", "contains": "COLLECTED: "}}}, {"wait": 2.5},
            {"screenshot": "diy_post.png"}, {"wait": 2.6}, {"press": "Get3XButton"}, {"wait": 2.5},
            {"expect": {"active": "RewardedCard"}}, {"wait": 11.0}, {"expect": {"inactive": "RewardedCard"}},
            {"wait": 4.0}, {"expect": {"inactive": "DayComplete"}}, {"expect": {"active": "MainMenu"}}]


# The Cut Crease look carried on to its photo and post.
SESSIONS["diy_photo_post"] = SESSIONS["diy_level_cut_crease"] + photo_and_post()


def main():
    for name, steps in SESSIONS.items():
        with open(os.path.join(SCRIPTS, name + ".json"), "w") as f:
            f.write("[\n" + ",\n".join(json.dumps(step) for step in steps) + "\n]\n")


if __name__ == "__main__":
    main()
