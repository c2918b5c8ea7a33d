#!/usr/bin/env python3
"""Stacks Blushwork sprites into one preview SVG and renders it with rsvg-convert.

Each sprite's SVG is nested at a design-pixel position (its own viewBox keeps its size), ids are
prefixed per layer so gradients of different files never clash, and a zone can be tinted the
way the game tints it: white times the tint colour, with the tint's opacity.

usage: compose.py SCENE OUT.png [--scale S]   (scenes are listed in SCENES below)
"""
import re
import subprocess
import sys
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets" / "art"
CANVAS = (720, 1280)
CHAR_AT = (60, 180)  # the character canvas' top-left corner in the full-face view


def nested(path, x, y, layer, tint=None, scale=1.0):
    text = (ART / path).read_text()
    m = re.search(r"<svg\b([^>]*)>(.*)</svg>", text, re.S)
    attrs, body = m.group(1), m.group(2)
    vb = re.search(r'viewBox="([^"]+)"', attrs).group(1)
    x0, y0, w, h = [float(v) for v in vb.split()]
    # A part cropped from its canvas keeps the canvas' coordinates in its viewBox: place it there.
    x, y = x + x0 * scale, y + y0 * scale
    pre = f"l{layer}_"
    body = re.sub(r'id="([^"]+)"', lambda g: f'id="{pre}{g.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda g: f"url(#{pre}{g.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda g: f'href="#{pre}{g.group(1)}"', body)
    out = f'<svg x="{x}" y="{y}" width="{w*scale}" height="{h*scale}" viewBox="{vb}" overflow="visible">{body}</svg>'
    if tint:
        col, alpha = tint
        r, g, b = (int(col[i:i + 2], 16) / 255 for i in (1, 3, 5))
        fid = f"tint{layer}"
        out = (f'<filter id="{fid}" x="-2000" y="-2000" width="6000" height="6000" filterUnits="userSpaceOnUse" color-interpolation-filters="sRGB">'
               f'<feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 {alpha} 0"/></filter>'
               f'<g filter="url(#{fid})">{out}</g>')
    return out


def character(dark=False, closed=False, makeup=None):
    """The character's layers in drawing order; makeup maps a zone name to (colour, opacity)."""
    d = "_dark" if dark else ""
    makeup = makeup or {}
    eye = "closed" if closed else "open"
    z = lambda name: [(f"character/zone_{name}.svg", makeup[name])] if name in makeup else []
    layers = [("character/hair_back.svg", None), (f"character/neck{d}.svg", None),
              (f"character/ears{d}.svg", None), (f"character/skin{d}.svg", None)]
    layers += z("foundation")
    layers += [("character/nose.svg", None)]
    for n in ("blush_left", "blush_right", "lid_left", "lid_right", "crease_left", "crease_right",
              "highlight_left", "highlight_right"):
        layers += z(n)
    layers += [(f"character/eye_{eye}_left.svg", None), (f"character/eye_{eye}_right.svg", None)]
    layers += z("liner_left") + z("liner_right")
    layers += [("character/brow_left.svg", None), ("character/brow_right.svg", None)]
    layers += z("brow_left") + z("brow_right")
    layers += [(f"character/lips{d}.svg", None)] + z("lips_upper") + z("lips_lower")
    layers += [("character/lips_gloss.svg", None), ("character/hair_front.svg", None)]
    return [(p, CHAR_AT[0], CHAR_AT[1], t) for p, t in layers]


LOOK = {"lid_left": ("#9C6ADE", 0.75), "lid_right": ("#9C6ADE", 0.75),
        "crease_left": ("#5E3A8C", 0.55), "crease_right": ("#5E3A8C", 0.55),
        "highlight_left": ("#FFF1D6", 0.8), "highlight_right": ("#FFF1D6", 0.8),
        "liner_left": ("#1E1430", 0.95), "liner_right": ("#1E1430", 0.95),
        "brow_left": ("#4A2A1E", 0.6), "brow_right": ("#4A2A1E", 0.6),
        "blush_left": ("#FF6F9C", 0.55), "blush_right": ("#FF6F9C", 0.55),
        "lips_upper": ("#D81B4A", 0.9), "lips_lower": ("#E0245A", 0.9)}


def ui_overlay():
    return [("ui/stepbar.svg", 80, 36, None),
            ("ui/step_done.svg", 112, 52, None), ("ui/step_done.svg", 212, 52, None),
            ("ui/step_current.svg", 306, 46, None),
            ("ui/step_upcoming.svg", 412, 52, None), ("ui/step_upcoming.svg", 512, 52, None),
            ("ui/panel.svg", 0, 960, None),
            ("ui/button_previous.svg", 30, 860, None), ("ui/button_next.svg", 586, 860, None),
            ("ui/coin.svg", 24, 150, None), ("ui/heart.svg", 632, 150, None),
            ("tools/sponge.svg", 60, 1010, None), ("tools/brush.svg", 220, 1000, None),
            ("tools/lipstick.svg", 400, 1010, None), ("tools/eyeliner.svg", 540, 1000, None),
            ("ui/button_primary.svg", 160, 1170, None)]


SCENES = {
    "face": lambda: [("salon/background.svg", 0, 0, None)] + character(),
    "face_dark": lambda: [("salon/background.svg", 0, 0, None)] + character(dark=True),
    "closed": lambda: [("salon/background.svg", 0, 0, None)] + character(closed=True),
    "made_up": lambda: [("salon/background.svg", 0, 0, None)] + character(makeup=LOOK),
    "made_up_dark": lambda: [("salon/background.svg", 0, 0, None)] + character(dark=True, makeup=LOOK),
    "zones_closed": lambda: [("salon/background.svg", 0, 0, None)] + character(closed=True, makeup={
        k: (v[0], 1.0) for k, v in LOOK.items()} | {"foundation": ("#FFE0B2", 0.35)}),
    "game": lambda: [("salon/background.svg", 0, 0, None)] + character(makeup={
        k: LOOK[k] for k in ("lips_upper", "lips_lower", "blush_left", "blush_right")}) + ui_overlay(),
    "game_dark": lambda: [("salon/background.svg", 0, 0, None)] + character(dark=True, makeup=LOOK) + ui_overlay(),
    "sheet": lambda: [("salon/background.svg", 0, 0, None)] + [
        ("tools/sponge.svg", 20, 40, None), ("tools/brush.svg", 240, 20, None),
        ("tools/lipstick.svg", 480, 40, None), ("tools/eyeliner.svg", 40, 300, None),
        ("ui/button_primary.svg", 250, 320, None), ("ui/button_next.svg", 250, 460, None),
        ("ui/button_previous.svg", 400, 460, None), ("ui/coin.svg", 560, 470, None),
        ("ui/heart.svg", 640, 470, None), ("ui/panel_dialog.svg", 60, 600, None),
        ("ui/stepbar.svg", 80, 1040, None), ("ui/step_done.svg", 120, 1060, None),
        ("ui/step_current.svg", 220, 1054, None), ("ui/step_upcoming.svg", 330, 1060, None)],
}

TIPS = {"sheet": [(20 + 30, 40 + 30), (240 + 22, 20 + 22), (480 + 26, 40 + 15), (40 + 17, 300 + 17)]}
STAMPS = [("tools/stamp_soft_round.svg", 120, 700), ("tools/stamp_sponge.svg", 220, 700),
          ("tools/stamp_liner.svg", 320, 716), ("tools/particle_sparkle.svg", 400, 716),
          ("tools/particle_puff.svg", 460, 708)]


def main():
    scene, out = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--scale" else 0.5
    layers = SCENES[scene]()
    parts = [nested(p, x, y, i, t) for i, (p, x, y, t) in enumerate(layers)]
    parts += [f'<circle cx="{x}" cy="{y}" r="4" fill="#FF0000"/>' for x, y in TIPS.get(scene, [])]
    if scene == "sheet":  # white-on-alpha art, shown on a plum card and at twice its size
        parts.append('<rect x="100" y="680" width="440" height="180" rx="24" fill="#4A2545"/>')
        parts += [nested(p, x, y, 100 + i) for i, (p, x, y) in enumerate(STAMPS)]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS[0]}" height="{CANVAS[1]}" '
           f'viewBox="0 0 {CANVAS[0]} {CANVAS[1]}">' + "".join(parts) + "</svg>")
    src = Path(out).with_suffix(".svg")
    src.write_text(svg)
    subprocess.run(["rsvg-convert", "-z", str(scale), str(src), "-o", out], check=True)


if __name__ == "__main__":
    main()
