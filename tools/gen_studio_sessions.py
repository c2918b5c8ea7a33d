#!/usr/bin/env python3
"""Writes the scripted sessions of the studio, the left-handed layout and the named swatches, played
by a returning player whose daily bonus is already collected (the scenario tests seed her
preferences and save). Run from the repository root:

    python3 tools/gen_studio_sessions.py

The painting steps come from tools/gen_diy_sessions.py: the studio plays the DIY level's zones, only
without the step rewards (no reward card follows a step) and without the advertisement-locked
entries (the sessions choose among the others, as the DIY sessions do).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_diy_sessions as diy  # noqa: E402

SCRIPTS = diy.SCRIPTS
CLOCK = {"wallClock": "2026-12-25T11:00:00+01:00"}


def menu():
    """The main menu after start-up, the daily bonus already collected today."""
    return [CLOCK, {"wait": 4.5}, {"expect": {"active": "MainMenu"}}, {"expect": {"inactive": "DailyBonusScreen"}}]


def foundation_strokes():
    s = [{"drag": [[512, 864], [208, 576]], "seconds": 0.26}] * 4
    for _ in range(4):
        s += [{"drag": [[156, 720], [564, 720]], "seconds": 0.25}] * 3 + [{"drag": [[360, 589], [360, 851]], "seconds": 0.2}]
        s += [{"drag": [[564, 600], [156, 600]], "seconds": 0.25}] * 3 + [{"drag": [[360, 470], [360, 720]], "seconds": 0.2}]
    return s


def no_reward():
    """Where the DIY level shows its step reward, the studio goes straight on."""
    return [{"wait": 0.5}, {"expect": {"inactive": "StepCompleted"}}, {"wait": 1.0}]


def studio_session():
    s = menu() + [{"expect": {"active": "StudioButton"}}, {"screenshot": "studio_menu.png"},
                  {"press": "StudioButton"}, {"wait": 3.2}, {"expect": {"inactive": "MainMenu"}},
                  {"wait": 1.0}, {"screenshot": "studio_foundation.png"}]
    s += foundation_strokes() + [{"wait": 0.9}, {"press": "NextButton"}] + no_reward()
    s += [{"wait": 1.0}, {"expect": {"active": "DIY_EyeStyles"}}, {"press": "EyeStyle_3"}, {"wait": 5.5},
          {"press": "NextButton"}, {"wait": 2.0}, {"screenshot": "studio_eye_colours.png"}]
    zones = ["DIY_EyeColours_Button_4", None, "DIY_EyeGradients_Button_1", "DIY_EyeColours_Button_5", None]
    s += diy.eye_pass(diy.RIGHT_EYE, zones, "DIY_EyeLinerStyles_Button_1", "DIY_HighlighterAreas_Button_0")
    s += no_reward() + [{"wait": 1.0}, {"expect": {"inactive": "SkipButton"}}]
    s += diy.eye_pass(diy.LEFT_EYE, [None] * len(zones), None, None, picks=False)
    s += diy.pick("DIY_BlushAreas_Button_0") + diy.paint(360, 600, 500, 200) + no_reward()
    s += [{"wait": 1.0}, {"expect": {"active": "DIY_LipStyles"}}, {"press": "LipStyle_1"}, {"wait": 5.0},
          {"press": "NextButton"}, {"wait": 2.0}]
    for choice in ["DIY_LipColours_Button_4", "DIY_LipColours_Button_4", "DIY_LipGradients_Button_1"]:
        s += diy.paint(360, 640, 300, 120, choice)
    s += no_reward() + [{"wait": 2.0}, {"expect": {"active": "GamePlay"}}, {"screenshot": "studio_finished.png"}]
    # The photo: kept as a studio look, then home without a post, a reward or a level counted.
    s += [{"wait": 1.0}, {"expect": {"active": "CaptureButton"}}, {"press": "CaptureButton"},
          {"expect": {"active": "Flash"}}, {"wait": 5.06}, {"expect": {"file": "Studio_0_Thumbnail.png"}},
          {"wait": 2.0}, {"expect": {"inactive": "InstaPost"}}, {"expect": {"inactive": "DayComplete"}},
          {"expect": {"active": "MainMenu"}}, {"wait": 1.0},
          {"press": "GalleryButton"}, {"wait": 1.5},
          {"screenshot": "studio_gallery.png"}]
    return s


def studio_after_restart():
    return menu() + [{"press": "GalleryButton"}, {"wait": 1.5},
                     {"screenshot": "studio_gallery_after_restart.png"}]


def left_handed_session():
    """The setting turned on, then the level: its controls and the sponge on the left."""
    s = menu() + [{"press": "SettingButton"}, {"wait": 0.5}, {"expect": {"active": "LeftHandedSwitch"}},
                  {"press": "LeftHandedSwitch"}, {"wait": 0.3}, {"screenshot": "left_handed_settings.png"},
                  {"press": "Close"}, {"wait": 0.5}]
    return s + left_handed_play()


def left_handed_play():
    s = [{"press": "StartButton"}, {"wait": 3.2}, {"expect": {"inactive": "MainMenu"}},
         {"screenshot": "left_handed_tool.png"}]
    # The foundation spread as the DIY sessions do, mirrored for the left hand, until Next.
    s += [{"drag": [[720 - x, y] for x, y in d["drag"]], "seconds": d["seconds"]} for d in foundation_strokes()]
    return s + [{"wait": 0.9}, {"expect": {"active": "NextButton"}}, {"screenshot": "left_handed_play.png"}]


def left_handed_after_restart():
    return menu() + left_handed_play()


def swatch_names():
    """The DIY level's foundation shades: a long press on Sand names it (and leaves Ivory on), the
    name goes away after the release, a tap on Porcelain picks it; then a long press on an eye
    colour of the Cut Crease style names it too. Next carries the picked shade's name."""
    s = menu() + [{"press": "StartButton"}, {"wait": 4.2}, {"expect": {"inactive": "ShadeNameBubble"}},
                  {"drag": [[392, 1170], [392, 1170]], "seconds": 0.8}, {"expect": {"active": "ShadeNameBubble"}},
                  {"expect": {"text": {"object": "ShadeNameText", "equals": "Sand"}}},
                  {"screenshot": "swatch_name.png"}, {"wait": 2.0}, {"expect": {"inactive": "ShadeNameBubble"}},
                  {"press": "FoundationLight_1"}, {"wait": 0.3}]
    s += foundation_strokes() + [{"wait": 0.9}, {"press": "NextButton"}] + diy.collect(ad_follows=False)
    s += [{"wait": 1.0}, {"expect": {"active": "DIY_EyeStyles"}}, {"press": "EyeStyle_3"}, {"wait": 5.5},
          {"press": "NextButton"}, {"wait": 2.9},
          {"drag": [[392, 1170], [392, 1170]], "seconds": 0.8}, {"expect": {"active": "ShadeNameBubble"}},
          {"screenshot": "swatch_name_diy.png"}]
    return s


SESSIONS = {
    "swatch_names": swatch_names(),
    "studio_session": studio_session(),
    "studio_after_restart": studio_after_restart(),
    "left_handed": left_handed_session(),
    "left_handed_after_restart": left_handed_after_restart(),
}


def main():
    for name, steps in SESSIONS.items():
        with open(os.path.join(SCRIPTS, name + ".json"), "w") as f:
            f.write("[\n" + ",\n".join(json.dumps(step) for step in steps) + "\n]\n")


if __name__ == "__main__":
    main()
