#!/usr/bin/env python3
"""Writes the in-between skin tones of the character art from the light-tone drawings.

The light tone (skin.svg, neck.svg, ears.svg, lips.svg) and the dark tone (*_dark.svg) are drawn
by hand; the medium and tan tones are the light drawings with their skin colours replaced, so all
four tones share one drawing. The dark neck is redrawn from the light one the same way. Run from the repository root:  python3 tools/art/skin_tones.py
"""
import pathlib
import re

ART = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "character"

# light colour -> (medium, tan), per family of the light drawings' colours.
TONES = {
    # face gradient, jaw warmth
    "#FDE1CD": ("#F3CBA5", "#D9A27A"),
    "#F8CDB0": ("#E8B48C", "#C98C63"),
    "#EFB896": ("#D99C72", "#B5764F"),
    "#D98F6E": ("#B8714F", "#80492F"),
    # neck and ears shading
    "#F6C9AB": ("#E4AF86", "#C4875E"),
    "#E9AC88": ("#D29468", "#AE6F48"),
    "#C97F5E": ("#A9603F", "#6E3A24"),
    "#EDB390": ("#DCA37B", "#B97C54"),
    "#D9926F": ("#B8714F", "#80492F"),
    # natural lips
    "#E89A90": ("#D98E84", "#C27870"),
    "#E38E86": ("#CF8279", "#B96B63"),
    "#D97E77": ("#C4736B", "#AC5F58"),
    "#D0756F": ("#BA6A63", "#A25751"),
}
NAMES = ("medium", "tan")

# The dark neck follows the light one's drawing (the top runs far below the frame), in the dark
# tone's own colours.
DARK_NECK = {"#F8CDB0": "#A56C4B", "#F6C9AB": "#9E6646", "#E9AC88": "#7E4A31", "#C97F5E": "#4A2818"}


def main():
    for part in ("skin", "neck", "ears", "lips"):
        light = (ART / f"{part}.svg").read_text()
        for i, name in enumerate(NAMES):
            text = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: TONES.get(m.group(0).upper(), (m.group(0),) * 2)[i], light)
            text = text.replace("light tone", f"{name} tone")
            out = ART / f"{part}_{name}.svg"
            out.write_text(text)
            print(out.relative_to(ART.parents[2]))
    neck = (ART / "neck.svg").read_text()
    dark = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: DARK_NECK.get(m.group(0).upper(), m.group(0)), neck)
    (ART / "neck_dark.svg").write_text(dark.replace("light tone", "dark tone"))
    print("assets/art/character/neck_dark.svg")


if __name__ == "__main__":
    main()
