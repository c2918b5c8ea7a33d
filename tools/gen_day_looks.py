#!/usr/bin/env python3
"""Writes the authored day looks and the day levels built on the first level.

From the tables below it writes:
  - assets/art/looks/<eye|lip>_<key>_<layer>.svg: one drawing per layer of every new look (the
    four first looks keep their hand-made files);
  - assets/templates/looks/<eye|lip>_<key>.json: one style template per look, every layer naming
    the outline of the zone it paints (the numbers of templates/outlines.json);
  - the look lists of assets/templates/character.json (its MakeUpLooks block only);
  - assets/templates/days/day_NN.json for days 2-30: a copy of templates/level_01.json's task list
    with the day's eye and lip looks, lenses and accessory swapped in (day 1 is level_01 itself),
    so a change to the first level reaches every day when this is run again;
  - assets/templates/day_levels.json: the day table (level template, customer, date) for days 1-30.

Eye art is drawn for the viewer's left eye and mirrored onto the right one, which the first pass
paints (the game mirrors the look back for the second eye); canvas pixels map to character-local
units as ((x - 300) / 100, (400 - y) / 100), so a layer stands at its view box's middle.

Standard-library Python. Run from the repository root: python3 tools/gen_day_looks.py
"""
import copy
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
ASSETS = ROOT / "assets"
FIRST_LEVEL = "templates/level_01.json"
DAYS = 30

# Outline numbers of templates/outlines.json (tools/outlines/make_outlines.py).
OUTLINE = {"Lid": (4, 3), "Crease": (6, 5), "Highlight": (8, 7), "Liner": (10, 9), "Lashes": (12, 11),
           "Brow": (14, 13), "LipsUpper": 15, "LipsLower": 16}

# ---------------------------------------------------------------------------------------------
# Eye layer kinds: view box (on the canvas, right eye), sorting order, tool, particles, outline
# zone, and the drawing (in the left eye's coordinates, mirrored by the file's transform).
LID = "M116 420 C122 372 168 342 208 344 C244 346 264 374 266 412 C250 446 224 460 196 460 C164 460 136 446 116 420 Z"
CREASE = "M122 402 C136 364 172 344 208 344 C238 346 256 362 262 388"
# The new looks reach a little higher than the lid zone, so they show above the open eye's lashes.
LID_TALL = "M110 426 C114 368 162 332 208 332 C248 334 270 368 272 414 C254 450 224 464 196 464 C162 464 130 450 110 426 Z"
CREASE_HIGH = "M116 408 C128 360 168 334 208 334 C242 336 262 354 268 386"
BROW_BONE = "M146 334 C172 318 218 314 248 324"
LINER = ("M258 406 C246 372 216 356 188 358 C164 360 146 370 134 384 C122 388 108 388 94 384 "
         "C104 394 114 404 122 418 C136 390 166 372 200 374 C226 376 246 390 258 406 Z")
LINER_BOLD = ("M258 404 C246 366 214 350 186 352 C160 354 140 364 126 378 C112 380 96 376 80 366 "
              "C92 386 106 402 118 420 C132 392 164 374 200 376 C226 378 246 390 258 404 Z")
LINER_FINE = "M252 402 C240 376 214 364 188 366 C162 368 142 380 128 398 C120 398 112 396 104 392"
LOWER = "M128 444 C146 468 172 478 198 478 C224 478 244 462 256 434"
BROW = ("M122 322 C138 296 168 280 200 280 C226 280 246 288 256 298 C258 308 252 314 244 312 "
        "C230 304 214 300 198 300 C172 300 148 308 128 328 Z")

CLOSED_EYE_KINDS = {"lid", "lid_outer", "lid_inner", "halo", "cut", "glitter"}
EYE_KINDS = {
    # kind: (view box, sorting order, tool, particles, outline zone, blur)
    "lid": ("319 323 180 150", 27, "EyeShade_BaseColorBrush", "Powder", "Lid", 3),
    "lid_outer": ("319 323 180 150", 27, "EyeShade_BaseColorBrush", "Powder", "Lid", 3),
    "lid_inner": ("319 323 180 150", 28, "EyeShade_BaseColorBrush", "Powder", "Lid", 3),
    "halo": ("348 326 108 132", 29, "EyeShade_BaseColorBrush", "Powder", "Lid", 6),
    "cut": ("328 344 164 122", 29, "EyeShade_BaseColorBrush", "Powder", "Lid", 1.4),
    "glitter": ("319 323 180 150", 30, "EyeShade_BaseColorBrush", "Glitter", "Lid", 0.6),
    "crease": ("318 320 180 102", 31, "EyeShade_BaseColorBrush", "Powder", "Crease", 3.5),
    "smoke": ("296 300 240 132", 31, "EyeShade_BaseColorBrush", "Powder", "Crease", 6),
    "highlight": ("334 311 138 32", 35, "EyeShade_BaseColorBrush", "Powder", "Highlight", 3.5),
    "inner": ("322 396 44 46", 37, "EyeShade_BaseColorBrush", "Glitter", "Lid", 2.5),
    "liner": ("337 352 174 72", 41, "EyeLiner", "None", "Liner", 1.2),
    "liner_bold": ("334 344 192 84", 41, "EyeLiner", "None", "Liner", 1.0),
    "liner_fine": ("340 356 164 54", 41, "EyeLiner", "None", "Liner", 0.8),
    "lower": ("332 424 156 66", 41, "EyeShade_BaseColorBrush", "Powder", "Lashes", 3),
    "brow": ("334 270 154 68", 47, "EyeShade_BaseColorBrush", "Powder", "Brow", 1.5),
}

# Sizes (width, height, row) of the scripted sweep over each kind, in screen pixels at the eye's
# framing (read by tools/gen_day_sessions.py).
EYE_SWEEPS = {
    "lid": (300, 220, 30), "lid_outer": (300, 220, 30), "lid_inner": (300, 220, 30), "halo": (240, 160, 30),
    "cut": (300, 160, 30), "glitter": (300, 200, 30), "crease": (300, 120, 30), "smoke": (320, 160, 30),
    "highlight": (240, 60, 30), "inner": (120, 100, 25), "liner": (300, 100, 25), "liner_bold": (320, 110, 25),
    "liner_fine": (300, 80, 25), "lower": (300, 90, 25), "brow": (280, 110, 30),
}
LIP_SWEEPS = {
    "upper": (330, 110, 22), "lower": (330, 120, 22), "gloss": (260, 80, 22), "ombre": (300, 160, 22),
    "shine": (260, 80, 22), "liner": (360, 180, 22), "glitter": (330, 170, 22), "blot": (260, 140, 22),
}


def eye_drawing(kind, colours, key):
    """The shapes of one eye layer (inside the mirrored, blurred group)."""
    c = colours
    if kind == "lid":
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="{LID_TALL}" fill="url(#{key})" opacity="0.88"/>')
    if kind in ("lid_outer", "lid_inner"):
        # The lid split at its middle: the outer half towards the face's edge (low x here).
        clip = (f'<clipPath id="{key}_half"><rect x="{"100" if kind == "lid_outer" else "186"}" y="330" '
                f'width="{"96" if kind == "lid_outer" else "90"}" height="140"/></clipPath>')
        return (clip + f'<linearGradient id="{key}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="{LID_TALL}" fill="url(#{key})" opacity="0.9" clip-path="url(#{key}_half)"/>')
    if kind == "halo":
        return (f'<radialGradient id="{key}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="0.55" stop-color="{c[1]}" stop-opacity="0.8"/>'
                f'<stop offset="1" stop-color="{c[1]}" stop-opacity="0"/></radialGradient>',
                f'<ellipse cx="198" cy="360" rx="34" ry="20" fill="url(#{key})"/>'
                f'<ellipse cx="198" cy="410" rx="40" ry="34" fill="url(#{key})"/>')
    if kind == "cut":
        # A crisp crescent on the lower lid under a sharp crease line.
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="M114 420 C124 372 160 350 200 350 C234 350 258 366 266 400 C252 444 224 460 196 460 '
                f'C164 460 134 446 114 420 Z" fill="url(#{key})" opacity="0.95"/>')
    if kind == "glitter":
        dots = []
        # A fixed scatter of sparkles over the lid (no randomness: the file stays the same).
        for i in range(46):
            x = 122 + (i * 37) % 142
            y = 338 + (i * 23) % 110
            if ((x - 192) / 78) ** 2 + ((y - 400) / 64) ** 2 > 1:
                continue
            r = 1.6 + (i % 4) * 0.7
            colour = c[i % len(c)]
            dots.append(f'<circle cx="{x}" cy="{y}" r="{r:.1f}" fill="{colour}" opacity="0.95"/>')
        return "", f'<path d="{LID_TALL}" fill="{c[0]}" opacity="0.22"/>' + "".join(dots)
    if kind == "crease":
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="{CREASE_HIGH}" fill="none" stroke="url(#{key})" stroke-width="18" stroke-linecap="round" opacity="0.85"/>')
    if kind == "smoke":
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="{CREASE_HIGH}" fill="none" stroke="url(#{key})" stroke-width="30" stroke-linecap="round" opacity="0.75"/>'
                f'<path d="M104 396 C112 372 132 360 156 356" fill="none" stroke="{c[0]}" stroke-width="26" '
                f'stroke-linecap="round" opacity="0.6"/>')
    if kind == "highlight":
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="{BROW_BONE}" fill="none" stroke="url(#{key})" stroke-width="14" stroke-linecap="round" opacity="0.9"/>')
    if kind == "inner":
        return (f'<radialGradient id="{key}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}" stop-opacity="0"/></radialGradient>',
                f'<circle cx="256" cy="419" r="15" fill="url(#{key})"/>'
                f'<circle cx="254" cy="416" r="2.4" fill="#FFFFFF" opacity="0.9"/>')
    if kind == "liner":
        return "", f'<path d="{LINER}" fill="{c[0]}"/>'
    if kind == "liner_bold":
        return "", f'<path d="{LINER_BOLD}" fill="{c[0]}"/>'
    if kind == "liner_fine":
        return "", (f'<path d="{LINER_FINE}" fill="none" stroke="{c[0]}" stroke-width="4.5" stroke-linecap="round"/>')
    if kind == "lower":
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}" stop-opacity="0.5"/></linearGradient>',
                f'<path d="{LOWER}" fill="none" stroke="url(#{key})" stroke-width="9" stroke-linecap="round" opacity="0.85"/>')
    if kind == "brow":
        return "", f'<path d="{BROW}" fill="{c[0]}" opacity="0.55"/>'
    raise ValueError(f"unknown eye layer kind {kind}")


# Lip layers: view box, sorting order, tool, outline, blur.
UPPER = ("M232 600 C248 588 268 574 288 576 C294 577 297 582 300 582 C303 582 306 577 312 576 "
         "C332 574 352 588 368 600 C344 606 322 608 300 608 C278 608 256 606 232 600 Z")
LOWER_LIP = "M236 602 C258 607 280 608 300 608 C320 608 342 607 364 602 C356 630 330 646 300 646 C270 646 244 630 236 602 Z"
LIP_CONTOUR = ("M232 600 C248 588 268 574 288 576 C294 577 297 582 300 582 C303 582 306 577 312 576 "
               "C332 574 352 588 368 600 C356 630 330 646 300 646 C270 646 244 630 232 600 Z")

LIP_KINDS = {
    "upper": ("226 569 148 46", 54, "Lipstick", "LipsUpper", 1.5),
    "lower": ("230 595 140 58", 56, "Lipstick", "LipsLower", 1.5),
    "liner": ("222 565 156 90", 57, "Lipstick", "LipsUpper", 0.9),
    "ombre": ("226 569 148 82", 57, "Lipstick", "LipsLower", 5),
    "blot": ("226 569 148 82", 57, "Lipstick", "LipsLower", 4),
    "gloss": ("230 595 140 58", 57, "BaseSpunh", "LipsLower", 2.5),
    "shine": ("230 595 140 58", 57, "BaseSpunh", "LipsLower", 1.8),
    "glitter": ("226 569 148 82", 57, "BaseSpunh", "LipsUpper", 0.5),
}


def lip_drawing(kind, colours, key):
    c = colours
    if kind in ("upper", "lower"):
        shape = UPPER if kind == "upper" else LOWER_LIP
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<path d="{shape}" fill="url(#{key})"/>')
    if kind == "liner":
        return "", f'<path d="{LIP_CONTOUR}" fill="none" stroke="{c[0]}" stroke-width="3.4" stroke-linejoin="round"/>'
    if kind in ("ombre", "blot"):
        rx, ry = (46, 20) if kind == "ombre" else (34, 16)
        return (f'<radialGradient id="{key}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="0.6" stop-color="{c[1]}" stop-opacity="0.7"/>'
                f'<stop offset="1" stop-color="{c[1]}" stop-opacity="0"/></radialGradient>',
                f'<ellipse cx="300" cy="608" rx="{rx}" ry="{ry}" fill="url(#{key})"/>')
    if kind == "gloss":
        return (f'<linearGradient id="{key}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c[0]}"/>'
                f'<stop offset="1" stop-color="{c[1]}"/></linearGradient>',
                f'<ellipse cx="300" cy="624" rx="38" ry="9" fill="url(#{key})" opacity="0.7"/>'
                f'<ellipse cx="272" cy="618" rx="9" ry="3.6" fill="#FFFFFF" opacity="0.8"/>'
                f'<ellipse cx="300" cy="592" rx="14" ry="3" fill="#FFFFFF" opacity="0.45"/>')
    if kind == "shine":
        return "", (f'<ellipse cx="294" cy="622" rx="26" ry="6" fill="{c[0]}" opacity="0.7"/>'
                    f'<circle cx="318" cy="626" r="2.5" fill="#FFFFFF" opacity="0.9"/>'
                    f'<circle cx="276" cy="628" r="2" fill="#FFFFFF" opacity="0.8"/>'
                    f'<circle cx="306" cy="616" r="1.6" fill="#FFFFFF" opacity="0.8"/>')
    if kind == "glitter":
        dots = []
        for i in range(60):
            x = 240 + (i * 29) % 122
            y = 580 + (i * 17) % 62
            inside = (((x - 300) / 66) ** 2 + ((y - 610) / 34) ** 2) <= 1
            if not inside:
                continue
            dots.append(f'<circle cx="{x}" cy="{y}" r="{1.2 + (i % 3) * 0.6:.1f}" fill="{c[i % len(c)]}" opacity="0.9"/>')
        return "", "".join(dots)
    raise ValueError(f"unknown lip layer kind {kind}")


# ---------------------------------------------------------------------------------------------
# The looks. Each layer: (kind, name, colours, particle colour). "art": None keeps the look's own
# hand-drawn files (the four first looks); their names are listed in "files".
EYE_LOOKS = [
    {"key": "rose", "name": "Eye_RoseDusk", "template": "eye_rose_dusk", "title": "Rose Dusk", "art": None,
     "layers": [("lid", "Lid", None, "#E98FA8"), ("crease", "Crease", None, "#9C4F7A"),
                ("highlight", "Highlight", None, "#FFF1DC"), ("liner", "Liner", None, "#4A2545")]},
    {"key": "ocean", "name": "Eye_OceanGlow", "template": "eye_ocean_glow", "title": "Ocean Glow", "art": None,
     "layers": [("lid", "Lid", None, "#5CC6D0"), ("crease", "Crease", None, "#2F5FA8"),
                ("highlight", "Highlight", None, "#F4FBFF"), ("liner", "Liner", None, "#1D2F5C")]},
    {"key": "golden", "name": "Eye_GoldenHour", "template": "eye_golden_hour", "title": "Golden Hour",
     "blurb": "gold shimmer lid, copper crease, champagne inner corner, fine brown liner",
     "layers": [("lid", "Lid", ("#FBE3A0", "#E0A842"), "#E8B54D"), ("crease", "Crease", ("#B8692E", "#8E4A22"), "#A85B2A"),
                ("inner", "InnerCorner", ("#FFF6DF", "#F5D9A0"), "#FFF0C8"), ("liner_fine", "Liner", ("#4B2E1E",), "#4B2E1E")]},
    {"key": "plum", "name": "Eye_SmokyPlum", "template": "eye_smoky_plum", "title": "Smoky Plum",
     "blurb": "plum lid deepening to the lashes, a smoked-out aubergine crease, plum under the lower lashes",
     "layers": [("lid", "Lid", ("#B57AA6", "#6E2F63"), "#8E4A80"), ("smoke", "Smoke", ("#4A1F45", "#7A3C6E"), "#5C2A56"),
                ("lower", "LowerLash", ("#6E2F63", "#A66A98"), "#6E2F63")]},
    {"key": "peach", "name": "Eye_PeachSorbet", "template": "eye_peach_sorbet", "title": "Peach Sorbet",
     "blurb": "soft peach lid, ivory brow bone, coral under the lower lashes",
     "layers": [("lid", "Lid", ("#FFC09C", "#F2845C"), "#F59A74"), ("highlight", "Highlight", ("#FFF8EE", "#FFE9D2"), "#FFF3E4"),
                ("lower", "LowerLash", ("#F07860", "#FFB19A"), "#F07860")]},
    {"key": "emerald", "name": "Eye_EmeraldNight", "template": "eye_emerald_night", "title": "Emerald Night",
     "blurb": "emerald lid, forest crease, gold sparkles, a bold black wing",
     "layers": [("lid", "Lid", ("#5FD1A0", "#1F8F62"), "#2FA874"), ("crease", "Crease", ("#1B5C43", "#0F3D2C"), "#1B5C43"),
                ("glitter", "Sparkle", ("#FFE08A", "#FFF4C2", "#E8B54D"), "#FFE08A"),
                ("liner_bold", "Liner", ("#141014",), "#141014")]},
    {"key": "lilac", "name": "Eye_LilacHalo", "template": "eye_lilac_halo", "title": "Lilac Halo",
     "blurb": "lilac lid with a silver halo in the middle, violet crease",
     "layers": [("lid", "Lid", ("#D7B8F2", "#A77BD6"), "#B78FE0"), ("halo", "Halo", ("#FFFFFF", "#E6DDF7"), "#F2EEFF"),
                ("crease", "Crease", ("#7A4FB8", "#5A3596"), "#6A42A8")]},
    {"key": "sunset", "name": "Eye_SunsetBlaze", "template": "eye_sunset_blaze", "title": "Sunset Blaze",
     "blurb": "a split lid, golden-orange inside and magenta outside, a red-orange crease, black liner",
     "layers": [("lid_inner", "LidInner", ("#FF9F43", "#FFD36B"), "#FFB347"), ("lid_outer", "LidOuter", ("#D6246E", "#FF5C8A"), "#E8407A"),
                ("crease", "Crease", ("#B8322A", "#E2563A"), "#C8402E"), ("liner", "Liner", ("#201418",), "#201418")]},
    {"key": "cocoa", "name": "Eye_CocoaCutCrease", "template": "eye_cocoa_cut_crease", "title": "Cocoa Cut Crease",
     "blurb": "a deep cocoa crease cut by a cream-gold lid, a black wing",
     "layers": [("smoke", "Crease", ("#3E2418", "#6B3F2A"), "#5A3422"), ("cut", "CutLid", ("#FFF2D6", "#F1CF8E"), "#F6DDA8"),
                ("liner", "Liner", ("#1A1012",), "#1A1012")]},
    {"key": "berry", "name": "Eye_BerryGlitter", "template": "eye_berry_glitter", "title": "Berry Glitter",
     "blurb": "berry lid, pink glitter over it, a pink inner corner",
     "layers": [("lid", "Lid", ("#E05C9A", "#A2285F"), "#C23C7C"),
                ("glitter", "Glitter", ("#FFC2DE", "#FFFFFF", "#FF7FB0"), "#FFC2DE"),
                ("inner", "InnerCorner", ("#FFE1F0", "#FFB8D6"), "#FFE1F0")]},
    {"key": "icy", "name": "Eye_IcyLiner", "template": "eye_icy_liner", "title": "Icy Liner",
     "blurb": "a silver brow bone, an electric blue wing, blue under the lower lashes",
     "layers": [("highlight", "Highlight", ("#F4FAFF", "#D6E6F5"), "#EEF6FF"),
                ("liner_bold", "Liner", ("#1E6FE0",), "#1E6FE0"), ("lower", "LowerLash", ("#2F8CFF", "#8CC2FF"), "#2F8CFF")]},
    {"key": "bronze", "name": "Eye_BronzeGoddess", "template": "eye_bronze_goddess", "title": "Bronze Goddess",
     "blurb": "bronze lid, deep brown crease, gold brow bone, brows filled in",
     "layers": [("lid", "Lid", ("#D9A066", "#9C5F2E"), "#B87A44"), ("crease", "Crease", ("#5C3520", "#3E2214"), "#5C3520"),
                ("highlight", "Highlight", ("#FFE7A8", "#F3C969"), "#FFE7A8"), ("brow", "Brow", ("#4A2E20",), "#4A2E20")]},
]

LIP_LOOKS = [
    {"key": "coral", "name": "Lip_CoralKiss", "template": "lip_coral_kiss", "title": "Coral Kiss", "art": None,
     "layers": [("upper", "Upper", None, None), ("lower", "Lower", None, None), ("gloss", "Gloss", None, None)]},
    {"key": "berry", "name": "Lip_BerryOmbre", "template": "lip_berry_ombre", "title": "Berry Ombre", "art": None,
     "layers": [("upper", "Upper", None, None), ("lower", "Lower", None, None), ("ombre", "Ombre", None, None),
                ("shine", "Shine", None, None)]},
    {"key": "nude", "name": "Lip_NudeSatin", "template": "lip_nude_satin", "title": "Nude Satin",
     "blurb": "a rosewood liner, a satin nude filling both lips",
     "layers": [("liner", "Liner", ("#9A5A4E",), "#9A5A4E"), ("upper", "Upper", ("#D9927E", "#C27A68"), "#D08A76"),
                ("lower", "Lower", ("#E3A08C", "#C98470"), "#DB9884")]},
    {"key": "red", "name": "Lip_ClassicRed", "template": "lip_classic_red", "title": "Classic Red",
     "blurb": "a sharp red liner, true red lips, a small glossy point",
     "layers": [("liner", "Liner", ("#8E0F1E",), "#8E0F1E"), ("upper", "Upper", ("#E02434", "#B8141F"), "#D01E2C"),
                ("lower", "Lower", ("#E4303C", "#B01622"), "#D82634"), ("gloss", "Gloss", ("#FFFFFF", "#FFD0D0"), "#FFFFFF")]},
    {"key": "plum", "name": "Lip_PlumMatte", "template": "lip_plum_matte", "title": "Plum Matte",
     "blurb": "deep plum lips with a softer plum blotted in the middle",
     "layers": [("upper", "Upper", ("#7E2A5E", "#5E1A46"), "#6E2252"), ("lower", "Lower", ("#8A3068", "#601C48"), "#7A285C"),
                ("blot", "Blot", ("#C0508E", "#9A3A74"), "#B04882")]},
    {"key": "peach", "name": "Lip_PeachGloss", "template": "lip_peach_gloss", "title": "Peach Gloss",
     "blurb": "juicy peach lips under a wide gloss",
     "layers": [("upper", "Upper", ("#FFAE8C", "#F58C6C"), "#FF9E7E"), ("lower", "Lower", ("#FFB898", "#F4906E"), "#FFA888"),
                ("gloss", "Gloss", ("#FFFFFF", "#FFE6D8"), "#FFFFFF")]},
    {"key": "pinkpop", "name": "Lip_PinkPop", "template": "lip_pink_pop", "title": "Pink Pop",
     "blurb": "a hot pink upper lip over a bubblegum lower lip, a fine shimmer",
     "layers": [("upper", "Upper", ("#FF3D8B", "#E0206E"), "#FF3D8B"), ("lower", "Lower", ("#FF8CC0", "#F56AA8"), "#FF8CC0"),
                ("shine", "Shine", ("#FFE4F0",), "#FFE4F0")]},
    {"key": "mauve", "name": "Lip_MauveLiner", "template": "lip_mauve_liner", "title": "Mauve Liner",
     "blurb": "a deep mauve liner, dusty mauve lips, a soft shine",
     "layers": [("liner", "Liner", ("#6E3A58",), "#6E3A58"), ("upper", "Upper", ("#B9758F", "#9C5C78"), "#AA6A84"),
                ("lower", "Lower", ("#C4849C", "#A0627C"), "#B4748C"), ("shine", "Shine", ("#F6DCE6",), "#F6DCE6")]},
    {"key": "cherry", "name": "Lip_CherryOmbre", "template": "lip_cherry_ombre", "title": "Cherry Ombre",
     "blurb": "dark cherry edges melting into a bright red centre, glossed",
     "layers": [("upper", "Upper", ("#7A0E22", "#5A0818"), "#6A0C1E"), ("lower", "Lower", ("#820F26", "#5A0818"), "#720D22"),
                ("ombre", "Ombre", ("#FF3B4E", "#E0223A"), "#FF3B4E"), ("gloss", "Gloss", ("#FFFFFF", "#FFD6DA"), "#FFFFFF")]},
    {"key": "rosegold", "name": "Lip_RoseGold", "template": "lip_rose_gold", "title": "Rose Gold",
     "blurb": "rose lips with gold and pink glitter",
     "layers": [("upper", "Upper", ("#E58A8E", "#C96A70"), "#D87A80"), ("lower", "Lower", ("#EC9A9C", "#CC7076"), "#E08A8E"),
                ("glitter", "Glitter", ("#FFE2A0", "#FFFFFF", "#F6B8A8"), "#FFE2A0")]},
    {"key": "lavender", "name": "Lip_LavenderFrost", "template": "lip_lavender_frost", "title": "Lavender Frost",
     "blurb": "cool lavender lips with a frosted shine",
     "layers": [("upper", "Upper", ("#B48FD8", "#9670C0"), "#A680CC"), ("lower", "Lower", ("#C2A0E2", "#9C78C6"), "#B090D6"),
                ("shine", "Frost", ("#F4EEFF",), "#F4EEFF")]},
    {"key": "cocoa", "name": "Lip_CocoaMatte", "template": "lip_cocoa_matte", "title": "Cocoa Matte",
     "blurb": "an espresso liner round chocolate lips",
     "layers": [("liner", "Liner", ("#3A1E14",), "#3A1E14"), ("upper", "Upper", ("#8A4E36", "#6C3826"), "#7C442E"),
                ("lower", "Lower", ("#96583E", "#6E3A28"), "#86503A")]},
]

ACCESSORIES = ["templates/accessory_pearls.json", "templates/accessory_flowers.json", "templates/accessory_stars.json"]

# The days: eye look, lip look, customer (index into the characters), accessory, lenses.
# Day 1 is the first level as authored; the others rotate looks so no two days wear the same pair.
DAY_TABLE = []
# Day 1 is the first level as authored. Day 5 keeps the first level's shape (four eye layers, three
# lip layers, pearls, lenses): the sessions written with the first level's painting steps play it.
FIXED_DAYS = {1: ("rose", "coral", ACCESSORIES[0]), 5: ("golden", "peach", ACCESSORIES[0])}


def _fill_days():
    eyes = [look["key"] for look in EYE_LOOKS]
    lips = [look["key"] for look in LIP_LOOKS]
    seen = set()
    for day in range(1, DAYS + 1):
        if day in FIXED_DAYS:
            eye, lip, accessory = FIXED_DAYS[day]
        else:
            i = day - 1
            eye = eyes[i % len(eyes)]
            lip = lips[(i * 5 + i // len(eyes)) % len(lips)]
            while (eye, lip) in seen:
                lip = lips[(lips.index(lip) + 1) % len(lips)]
            accessory = ACCESSORIES[(day - 1) % len(ACCESSORIES)]
        seen.add((eye, lip))
        DAY_TABLE.append({"day": day, "eye": eye, "lip": lip, "customer": day - 1, "accessory": accessory,
                          "lenses": day in FIXED_DAYS or day % 4 != 3})


_fill_days()


def eye_look(key):
    return next(look for look in EYE_LOOKS if look["key"] == key)


def lip_look(key):
    return next(look for look in LIP_LOOKS if look["key"] == key)


# ---------------------------------------------------------------------------------------------
def view_position(view_box):
    x, y, w, h = (float(v) for v in view_box.split())
    def tidy(v):
        v = round(v, 3)
        return int(v) if v == int(v) else v
    return [tidy((x + w / 2 - 300) / 100), tidy((400 - (y + h / 2)) / 100), 0]


def file_view_box(path):
    text = path.read_text()
    return text.split('viewBox="', 1)[1].split('"', 1)[0]


def layer_file(prefix, look, layer):
    return f"{prefix}_{look['key']}_{layer[1].lower()}.svg"


def existing_sprite(prefix, look, layer):
    """The hand-drawn files of the first looks, named by the layer (eye_rose_lid.svg, ...)."""
    return f"art/looks/{prefix}_{look['key']}_{layer[1].lower()}.svg"


def svg(view_box, blur, defs, body, comment, mirrored):
    x, y, w, h = view_box.split()
    group = ' transform="translate(600 0) scale(-1 1)"' if mirrored else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view_box}">\n'
            f'  <!-- {comment} -->\n'
            f'  <defs>\n    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%">\n'
            f'      <feGaussianBlur stdDeviation="{blur}"/>\n    </filter>\n'
            + (f'    {defs}\n' if defs else "") +
            f'  </defs>\n  <g filter="url(#soft)"{group}>\n    {body}\n  </g>\n</svg>\n')


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    old = path.read_text() if path.exists() else None
    if old != text:
        path.write_text(text)


def look_template(look, eye):
    kinds = EYE_KINDS if eye else LIP_KINDS
    prefix = "eye" if eye else "lip"
    children = []
    for i, layer in enumerate(look["layers"]):
        kind, name, colours, particle = layer
        if eye:
            view_box, order, tool, particles, zone, _ = kinds[kind]
        else:
            view_box, order, tool, zone, _ = kinds[kind]
        sprite = f"art/looks/{layer_file(prefix, look, layer)}"
        view_box = file_view_box(ASSETS / sprite)
        item = {"type": "CharItem_EyeMakeUp_MaskNoColor" if eye else "CharItem_LipMakeUp", "ID": i}
        if eye:
            # The lid is painted on the shut eye, where it all shows; every other layer on the open one.
            item["eyesState"] = "Close" if kind in CLOSED_EYE_KINDS else "Open"
        item.update({"spriteRenderer": {"ref": name}, "tool": tool, "scratchMode": "Erase",
                     "particelsType": particles if eye else "None"})
        if eye:
            item["color"] = particle
            item["R_OutLineIndex"], item["L_OutLineIndex"] = OUTLINE[zone]
        else:
            if particle:
                item["color"] = particle
            item["OutLineIndex"] = OUTLINE[zone]
        children.append({"name": name, "position": view_position(view_box),
                         "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}, item]})
    style = "EyemakeUpStyle" if eye else "LipMakeUp_Style"
    info = "EyemakeUpStyle_Info" if eye else "LipmakeUpStyle_Info"
    return {"name": look["name"], "active": False,
            "components": [{"type": style, "collection": [{"ref": c["name"]} for c in children]},
                           {"type": info, ("_EyemakeUpStyle" if eye else "_LipMakeUp_Style"): {"ref": "."},
                            "LevelFlow": list(range(len(children)))}],
            "children": children}


def dumps(value, indent=0):
    """JSON laid out like the hand-written templates: references and lists of numbers on one
    line, everything else one entry a line."""
    inline = (not isinstance(value, (dict, list)) or (isinstance(value, dict) and "ref" in value)
              or (isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value))
              or (isinstance(value, dict) and "template" in value and len(json.dumps(value)) + indent < 110))
    if inline or not value:
        return json.dumps(value)
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f'{pad}{json.dumps(k)}: {dumps(v, indent + 2)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_looks():
    for eye, looks, kinds, drawing in ((True, EYE_LOOKS, EYE_KINDS, eye_drawing), (False, LIP_LOOKS, LIP_KINDS, lip_drawing)):
        prefix = "eye" if eye else "lip"
        for look in looks:
            if look.get("art", True) is not None:
                for layer in look["layers"]:
                    kind, name, colours, _ = layer
                    view_box, blur = kinds[kind][0], kinds[kind][-1]
                    key = f"{prefix}_{look['key']}_{name.lower()}"
                    defs, body = drawing(kind, colours, key)
                    comment = f"{look['title']} {'eye' if eye else 'lip'} look, layer {name}: {look['blurb']}."
                    write_text(ASSETS / "art/looks" / layer_file(prefix, look, layer),
                               svg(view_box, blur, defs, body, comment, mirrored=eye))
            else:
                for layer in look["layers"]:
                    if not (ASSETS / "art/looks" / layer_file(prefix, look, layer)).exists():
                        raise SystemExit(f"missing hand-drawn layer {layer_file(prefix, look, layer)}")
            write_text(ASSETS / "templates/looks" / f"{look['template']}.json", dumps(look_template(look, eye)) + "\n")


def look_block(base):
    """The character's MakeUpLooks object, in character.json's own layout (one space a level)."""
    def at(depth, text):
        return " " * (base + depth) + text

    def holder(name, manager, field, info, looks):
        refs = [at(6, f'{{"ref": "MakeUpLooks/{name}/{look["name"]}", "type": "{info}"}}') for look in looks]
        kids = [at(4, f'{{"name": "{look["name"]}", "template": "templates/looks/{look["template"]}.json", '
                      f'"active": false}}') for look in looks]
        return "\n".join([at(2, "{"), at(3, f'"name": "{name}",'), at(3, '"components": ['), at(4, "{"),
                          at(5, f'"type": "{manager}",'), at(5, f'"{field}": ['), ",\n".join(refs), at(5, "]"),
                          at(4, "}"), at(3, "],"), at(3, '"children": ['), ",\n".join(kids), at(3, "]"), at(2, "}")])

    return "\n".join([at(0, "{"), at(1, '"name": "MakeUpLooks",'), at(1, '"children": ['),
                      holder("EyeLooks", "EyeMakeUp_Manager", "Collection_EyeMakeUpStyle", "EyemakeUpStyle_Info",
                             EYE_LOOKS) + ",",
                      holder("LipLooks", "LipsMakeUp_Manager", "Collection_LipsMakeUpStyle", "LipmakeUpStyle_Info",
                             LIP_LOOKS),
                      at(1, "]"), at(0, "}")])


def patch_character():
    path = ASSETS / "templates/character.json"
    text = path.read_text()
    marker = '"name": "MakeUpLooks"'
    at = text.index(marker)
    start = text.rindex("{", 0, at)
    depth, end = 0, start
    for end in range(start, len(text)):
        if text[end] == "{":
            depth += 1
        elif text[end] == "}":
            depth -= 1
            if depth == 0:
                break
    line_start = text.rindex("\n", 0, start) + 1
    block = look_block(start - line_start)
    new = text[:line_start] + block + text[end + 1:]
    json.loads(new)  # still one JSON document
    write_text(path, new)


# ---------------------------------------------------------------------------------------------
def swap_refs(node, eye_name, lip_name, accessory_from, accessory_to):
    """Every look and accessory reference of the first level, pointed at the day's."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "EyeStyleData" and isinstance(value, dict):
                value["ref"] = "Character/MakeUpLooks/EyeLooks/" + eye_name
            elif key == "LipMakeUpData" and isinstance(value, dict):
                value["ref"] = "Character/MakeUpLooks/LipLooks/" + lip_name
            elif key == "ref" and value == accessory_from:
                node[key] = accessory_to
            else:
                swap_refs(value, eye_name, lip_name, accessory_from, accessory_to)
    elif isinstance(node, list):
        for value in node:
            swap_refs(value, eye_name, lip_name, accessory_from, accessory_to)


def template_root_name(template):
    return json.loads((ASSETS / template).read_text())["name"]


def has_outlines(node):
    """Whether a level already holds an outline manager (copied in or its own)."""
    if isinstance(node, dict):
        if node.get("template") == "templates/outlines.json":
            return True
        if any(str(c.get("type", "")).startswith("OutLineManager_Local") for c in node.get("components", [])):
            return True
        return any(has_outlines(c) for c in node.get("children", []))
    return False


def day_level(first, entry):
    level = copy.deepcopy(first)
    day = entry["day"]
    level["name"] = f"Day_{day:02d}"
    run = next(c for c in level["components"] if "Alltasks" in c)
    run["ActualLevelID"] = day
    children = level["children"]
    # The accessory task: the first level's accessory child (a copied template) becomes the day's.
    accessory = next(c for c in children if str(c.get("template", "")).startswith("templates/accessory_"))
    new_name = template_root_name(entry["accessory"])
    old_name = accessory["name"]
    accessory["name"], accessory["template"] = new_name, entry["accessory"]
    swap_refs(level, eye_look(entry["eye"])["name"], lip_look(entry["lip"])["name"], old_name, new_name)
    if not entry["lenses"]:
        lens_tasks = [c["name"] for c in children
                      if any(k["type"] == "Task_EyelenseSelectionFrom_UI" for k in c.get("components", []))]
        run["Alltasks"] = [t for t in run["Alltasks"] if t["ref"] not in lens_tasks]
        level["children"] = [c for c in children if c["name"] not in lens_tasks]
    # The outlines of the zones the looks paint, when the first level does not bring them itself.
    if not has_outlines(level):
        level["children"].append({"name": "OutLines", "template": "templates/outlines.json"})
    return level


def day_template(day):
    return FIRST_LEVEL if day == 1 else f"templates/days/day_{day:02d}.json"


def write_days():
    first = json.loads((ASSETS / FIRST_LEVEL).read_text())
    for entry in DAY_TABLE[1:]:
        level = day_level(first, entry)
        write_text(ASSETS / day_template(entry["day"]), dumps(level) + "\n")
    table = {"name": "DayLevels", "components": [{"type": "DayLevelTable", "Days": [
        {"level": day_template(e["day"]), "customer": e["customer"], "date": True} for e in DAY_TABLE]}]}
    write_text(ASSETS / "templates/day_levels.json", dumps(table) + "\n")


def check_tables():
    for looks, low in ((EYE_LOOKS, 3), (LIP_LOOKS, 3)):
        names = [look["name"] for look in looks]
        assert len(set(names)) == len(names), "two looks share a name"
        for look in looks:
            assert low <= len(look["layers"]) <= 4, f"{look['name']} has {len(look['layers'])} layers"
    pairs = {(e["eye"], e["lip"]) for e in DAY_TABLE}
    assert len(pairs) == DAYS, "two days wear the same look"


if __name__ == "__main__":
    check_tables()
    write_looks()
    patch_character()
    write_days()
    if "--list" in sys.argv:
        for e in DAY_TABLE:
            print(e["day"], eye_look(e["eye"])["title"], "/", lip_look(e["lip"])["title"], e["accessory"], e["lenses"])
