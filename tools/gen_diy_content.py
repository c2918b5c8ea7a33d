#!/usr/bin/env python3
"""Writes the DIY level's content: the eye and lipstick style templates (their zones, choices and
tasks), the DIY menus, the DIY level template and all their art (zone sprites, shapes, texture tiles,
gradient and style previews). Run from the repository root:

    python3 tools/gen_diy_content.py

Edit the tables below and run it again; the written files are the content the game reads. Zone art is
drawn on the character's 600 x 800 canvas (see assets/art/README.md): eye zones for the viewer's left
eye, then mirrored onto the right eye, which the first pass paints (the game mirrors the whole style
back for the second eye).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_item_menus as menus  # noqa: E402  (shared button and sub-menu builders)

ROOT = menus.ROOT
TEMPLATES = os.path.join(ROOT, "assets", "templates")
PLUM, PINK = menus.PLUM, menus.PINK

# ---- palettes (name, hex without "#") --------------------------------------------------------------

EYE_SHADES = [("Lilac", "B07FD4"), ("Champagne", "E8C79A"), ("Rose Gold", "E29A8A"), ("Bronze", "B07A4A"),
              ("Ocean", "4F8FD8"), ("Jade", "4FB08A"), ("Smoky Plum", "6E4A7A"), ("Coral", "F0806A"),
              ("Taupe", "9C8070"), ("Sky", "8EC5F0"), ("Berry", "A8284E"), ("Gold", "D9B25A")]
LINER_SHADES = [("Black", "1A1016"), ("Espresso", "3A2418"), ("Navy", "1E2A5A"), ("Plum", "5A1E4A"),
                ("Emerald", "1E6A4A"), ("Teal", "1E7A80"), ("Burgundy", "6A1E2A"), ("Gold", "B08A3A")]
HIGHLIGHT_SHADES = [("Pearl", "FBF3F0"), ("Champagne", "F3DDB3"), ("Gold", "E8C46A"), ("Rose Glow", "F6C1C8"),
                    ("Icy", "DDEBF7"), ("Peach", "F7DAA8"), ("Lilac", "E0CFF5"), ("Bronze", "D9A66A")]
BLUSH_SHADES = [("Rose", "F27A98"), ("Peach", "F5A184"), ("Coral", "F0806A"), ("Berry", "D2557E"),
                ("Mauve", "C98AA0"), ("Plum", "A85C8E"), ("Candy", "FF7FB0"), ("Apricot", "F7BB7A")]
BROW_SHADES = [("Espresso", "5A3426"), ("Soft Brown", "7A4A32"), ("Taupe", "8A7060"), ("Black", "2E1A1E"),
               ("Auburn", "8A3A2A"), ("Blonde", "B08A5A"), ("Ash", "6A625E"), ("Chocolate", "4A2A1E")]
LIP_SHADES = [("Raspberry", "D23A62"), ("Nude", "C98A7A"), ("Coral", "F0644F"), ("Classic Red", "C8202E"),
              ("Pink", "F06A9A"), ("Plum", "8E2F5A"), ("Berry", "A8284E"), ("Mocha", "8A5040"),
              ("Peach", "F2907A"), ("Rosewood", "A05A5A"), ("Fuchsia", "E0309A"), ("Brick", "B0402A")]

# Gradients: name, stops (hex, position), angle in degrees (0: left to right, 90: bottom to top).
EYE_GRADIENTS = [("Sunset", [("F5A184", 0.2), ("D2557E", 0.8)], 90), ("Galaxy", [("6E4A7A", 0.15), ("4F8FD8", 0.85)], 90),
                 ("Meadow", [("D9E86A", 0.2), ("4FB08A", 0.8)], 90), ("Candy", [("FF7FB0", 0.2), ("B07FD4", 0.8)], 0),
                 ("Peach Fizz", [("F8DCCB", 0.1), ("F0806A", 0.9)], 90),
                 ("Mermaid", [("2FA0A8", 0.1), ("B07FD4", 0.5), ("FF7FB0", 0.9)], 0),
                 ("Smoky", [("C8C0C8", 0.1), ("3A2A3A", 0.9)], 90), ("Golden Hour", [("F4D28A", 0.2), ("B07A4A", 0.8)], 0)]
LINER_GRADIENTS = [("Night Sky", [("1E2A5A", 0.2), ("6E4A7A", 0.8)], 0), ("Peacock", [("1E6A4A", 0.2), ("1E7A80", 0.8)], 0),
                   ("Ember", [("6A1E2A", 0.2), ("F0806A", 0.8)], 0), ("Aurora", [("4FB08A", 0.1), ("4F8FD8", 0.5), ("B07FD4", 0.9)], 0),
                   ("Cocoa Gold", [("3A2418", 0.3), ("B08A3A", 0.9)], 0), ("Berry Ink", [("5A1E4A", 0.2), ("D2557E", 0.8)], 0),
                   ("Ocean Ink", [("1A1016", 0.2), ("4F8FD8", 0.8)], 0), ("Rose Ink", [("1A1016", 0.3), ("E29A8A", 0.9)], 0)]
LIP_GRADIENTS = [("Ombre Red", [("F0644F", 0.2), ("8E2F5A", 0.8)], 90), ("Peach Fade", [("F2907A", 0.2), ("D23A62", 0.8)], 90),
                 ("Berry Glow", [("F06A9A", 0.2), ("A8284E", 0.8)], 90), ("Plum Dusk", [("C98AA0", 0.2), ("6E4A7A", 0.8)], 90),
                 ("Candy Pop", [("FF7FB0", 0.2), ("E0309A", 0.8)], 0), ("Rosewood", [("E8B0A0", 0.2), ("A05A5A", 0.8)], 90),
                 ("Sunset Kiss", [("F7B27A", 0.1), ("F0644F", 0.5), ("C8202E", 0.9)], 90),
                 ("Nude Blend", [("E8C0A8", 0.2), ("8A5040", 0.8)], 90)]

# Texture pictures: small ones are tiled 10 x 10 over the zone (fine glitter), big ones 1.5 x 1.5.
SMALL_TEXTURES = [("Stardust", "F4D28A"), ("Rose Spark", "F7A8C4"), ("Ice", "BFE4F7"), ("Violet Dust", "C9A8F0"),
                  ("Emerald", "7FD8A8"), ("Copper", "E0A070"), ("Opal", "F0E8F8"), ("Midnight", "4A4A8A")]
BIG_TEXTURES = [("Starry", "stars", "6E4A7A"), ("Hearts", "hearts", "F06A9A"), ("Waves", "waves", "4F8FD8"),
                ("Leopard", "leopard", "D9B25A"), ("Marble", "marble", "E8D8E8"), ("Confetti", "confetti", "FFD0E0"),
                ("Polka", "polka", "B07FD4"), ("Holo", "holo", "BFE4F7")]

# ---- the zones (paths in canvas pixels; eye zones on the viewer's left eye) ---------------------------

EYE_ZONES = {
    "lid_full": ("M116 420 C122 372 168 342 208 344 C244 346 264 374 266 412 C250 446 224 460 196 460 "
                 "C164 460 136 446 116 420 Z", (112, 338, 270, 464)),
    "lid_outer": ("M114 422 C120 374 156 348 192 346 C186 380 184 420 190 462 C158 460 132 446 114 422 Z",
                  (110, 342, 196, 466)),
    "lid_inner": ("M190 346 C236 346 262 372 266 412 C252 446 226 460 192 462 C186 420 184 380 190 346 Z",
                  (182, 342, 270, 466)),
    "crease": ("M112 404 C126 356 168 330 208 330 C246 332 268 358 272 392 C262 376 240 356 208 354 "
               "C170 354 138 376 112 404 Z", (108, 326, 276, 408)),
    "outer_v": ("M96 412 C100 376 122 350 152 338 C150 368 142 398 130 428 C118 430 104 424 96 412 Z",
                (92, 334, 156, 432)),
    "halo": ("M158 376 C162 356 214 352 222 372 C228 394 214 406 190 406 C166 406 152 394 158 376 Z",
             (152, 350, 228, 410)),
    "inner_corner": ("M246 384 C258 382 272 396 270 414 C266 428 252 432 244 424 C238 412 238 392 246 384 Z",
                     (236, 378, 274, 434)),
    "lower_lash": ("M128 440 C150 470 180 482 206 480 C232 478 250 462 258 440 C246 456 228 468 204 470 "
                   "C178 472 152 462 128 440 Z", (124, 436, 262, 484)),
}
# Drawing order (below the eye drawings at 38, so the open eye stays in front).
EYE_ZONE_ORDER = {"crease": 26, "lid_full": 27, "lid_outer": 28, "lid_inner": 29, "outer_v": 30, "halo": 31,
                  "inner_corner": 32, "lower_lash": 33}
ZONE_LABEL = {"lid_full": "Lid", "lid_outer": "Outer lid", "lid_inner": "Inner lid", "crease": "Crease",
              "outer_v": "Outer V", "halo": "Halo", "inner_corner": "Inner corner", "lower_lash": "Lower lash",
              "upper": "Upper lip", "lower": "Lower lip", "center": "Centre", "shine": "Shine", "corners": "Corners"}

LIP_ZONES = {
    "upper": ("M232 600 C248 588 268 574 288 576 C294 577 297 582 300 582 C303 582 306 577 312 576 C332 574 "
              "352 588 368 600 C344 606 322 608 300 608 C278 608 256 606 232 600 Z", (226, 570, 374, 612)),
    "lower": ("M236 602 C258 607 280 608 300 608 C320 608 342 607 364 602 C356 630 330 646 300 646 C270 646 "
              "244 630 236 602 Z", (230, 596, 370, 652)),
    "center": ("M268 606 C268 594 332 594 332 606 C332 620 268 620 268 606 Z", (262, 588, 338, 624)),
    "shine": ("M282 624 C282 618 318 618 318 624 C318 632 282 632 282 624 Z", (276, 612, 324, 636)),
    "corners": ("M232 601 C238 592 254 594 256 602 C254 612 238 612 232 601 Z "
                "M368 601 C362 592 346 594 344 602 C346 612 362 612 368 601 Z", (226, 588, 374, 616)),
}
LIP_ZONE_ORDER = {"upper": 54, "lower": 55, "corners": 56, "center": 57, "shine": 57}

# Shapes: every shape of a group shares one box, so the group's anchor places any of them.
EYE_SHAPE_BOX = (76, 288, 286, 488)  # eyeliner and highlighter, viewer's left eye
LINERS = [
    ("Classic", "M256 412 C254 390 236 370 206 368 C172 366 138 380 124 410 L100 396 C112 412 120 424 128 432 "
                "C140 396 174 378 206 378 C232 378 248 394 256 412 Z"),
    ("Cat Eye", "M258 414 C254 388 236 364 206 362 C170 360 134 376 120 404 L80 376 C100 408 114 428 130 436 "
                "C142 398 174 380 206 380 C232 380 250 396 258 414 Z"),
    ("Double", "M256 412 C254 390 236 370 206 368 C172 366 138 380 124 410 L100 396 C112 412 120 424 128 432 "
               "C140 396 174 378 206 378 C232 378 248 394 256 412 Z "
               "M132 444 C146 458 166 466 186 468 C164 474 140 466 120 448 L104 450 C112 444 122 442 132 444 Z"),
    ("Smudged", "M256 414 C252 390 234 370 206 368 C172 366 138 382 126 418 C118 428 110 436 98 444 "
                "C116 442 126 438 132 430 C144 394 174 380 206 380 C232 380 248 396 256 414 Z"),
]
# Eyeliner choices by shape: colours for two, a gradient for one, glitter for one.
LINER_KINDS = ["color", "color", "gradient", "small"]
HIGHLIGHTERS = [
    ("Brow Bone", "M138 344 C160 326 206 320 248 332 C248 342 240 348 230 346 C202 338 168 340 144 354 "
                  "C136 354 134 348 138 344 Z"),
    ("Inner Glow", "M244 370 C262 368 282 388 280 410 C276 430 256 436 246 428 C234 414 232 382 244 370 Z"),
    ("Arch", "M168 340 C186 326 224 324 242 334 C232 346 210 350 192 350 C178 350 168 348 168 340 Z"),
    ("Tear Line", "M198 468 C222 468 246 456 258 438 C262 452 248 476 222 482 C206 484 194 476 198 468 Z"),
]
HIGHLIGHT_KINDS = ["color", "color", "small", "color"]
BLUSH_BOX = (86, 456, 514, 612)
BLUSHES = [
    ("Apple", '<ellipse cx="168" cy="540" rx="60" ry="40"/><ellipse cx="432" cy="540" rx="60" ry="40"/>'),
    ("Lifted", '<ellipse cx="158" cy="512" rx="66" ry="28" transform="rotate(-24 158 512)"/>'
               '<ellipse cx="442" cy="512" rx="66" ry="28" transform="rotate(24 442 512)"/>'),
    ("Sun-kissed", '<path d="M104 522 C150 496 220 504 300 520 C380 504 450 496 496 522 C470 560 410 566 350 546 '
                   'C320 538 280 538 250 546 C190 566 130 560 104 522 Z"/>'),
    ("Hearts", '<path d="M168 586 C130 560 112 540 112 518 C112 500 126 488 142 488 C154 488 164 496 168 506 '
               'C172 496 182 488 194 488 C210 488 224 500 224 518 C224 540 206 560 168 586 Z"/>'
               '<path d="M432 586 C394 560 376 540 376 518 C376 500 390 488 406 488 C418 488 428 496 432 506 '
               'C436 496 446 488 458 488 C474 488 488 500 488 518 C488 540 470 560 432 586 Z"/>'),
]

# Decorations: kind, variants (name, colour), the style that offers them and its spots (viewer's left
# eye, canvas pixels, mirrored onto the right eye like the zones).
DECORATIONS = {
    "gem": [("Crystal", "E8F4FF"), ("Rose", "FF8FB8"), ("Sapphire", "5A8FE8"), ("Topaz", "F4C45A"), ("Emerald", "4FC88A")],
    "star": [("Gold", "F4C45A"), ("Silver", "E0E4EC"), ("Pink", "FF7FB0"), ("Lilac", "C9A8F0"), ("Mint", "7FE0C0")],
    "heart": [("Red", "E8385A"), ("Pink", "FF7FB0"), ("Coral", "F0806A"), ("Lilac", "B07FD4"), ("Gold", "E8C46A")],
}
DECORATED_STYLES = {"Sunset_Halo": ("heart", [(108, 470), (92, 446), (126, 492)]),
                    "Glitter_Pop": ("gem", [(110, 452), (96, 430), (120, 474)]),
                    "Spotlight": ("star", [(106, 462), (90, 438), (124, 486)])}

# ---- the styles ------------------------------------------------------------------------------------
# Each zone: (zone, kind, first choice); kinds: color, small, big, gradient. The zone offers 8 or more
# choices of its kind, starting at its first choice, so neighbouring zones start differently.

EYE_STYLES = [
    ("Sunset_Halo", "Sunset Halo", [("lid_inner", "color", 1), ("lid_outer", "color", 7), ("halo", "small", 0),
                                    ("crease", "gradient", 0)]),
    ("Smoky_Wing", "Smoky Wing", [("lid_full", "color", 6), ("outer_v", "color", 10), ("crease", "gradient", 6),
                                  ("lower_lash", "color", 8)]),
    ("Glitter_Pop", "Glitter Pop", [("lid_full", "big", 0), ("inner_corner", "small", 6), ("crease", "color", 0)]),
    ("Cut_Crease", "Cut Crease", [("crease", "color", 11), ("lid_full", "small", 1), ("outer_v", "gradient", 1),
                                  ("lower_lash", "color", 4), ("inner_corner", "color", 1)]),
    ("Ombre_Dream", "Ombre Dream", [("lid_full", "gradient", 3), ("crease", "big", 4), ("lower_lash", "gradient", 5)]),
    ("Spotlight", "Spotlight", [("lid_outer", "color", 3), ("lid_inner", "big", 7), ("halo", "small", 3),
                                ("crease", "color", 2)]),
]
LIP_STYLES = [
    ("Classic_Pout", "Classic Pout", [("upper", "color", 3), ("lower", "color", 3)]),
    ("Ombre_Kiss", "Ombre Kiss", [("upper", "color", 0), ("lower", "color", 0), ("center", "gradient", 0)]),
    ("Glitter_Gloss", "Glitter Gloss", [("upper", "color", 4), ("lower", "color", 4), ("shine", "small", 0)]),
    ("Two_Tone", "Two Tone", [("upper", "gradient", 2), ("lower", "big", 1)]),
    ("Candy_Pop", "Candy Pop", [("upper", "color", 10), ("lower", "color", 4), ("center", "color", 8),
                                ("shine", "small", 6)]),
    ("Velvet_Dream", "Velvet Dream", [("upper", "big", 0), ("lower", "gradient", 3), ("corners", "color", 5)]),
]
OPTIONS_PER_ZONE = 8

# ---- svg helpers -----------------------------------------------------------------------------------


def soft_filter(std):
    return (f'<defs><filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            f'<feGaussianBlur stdDeviation="{std}"/></filter></defs>')


def even_box(box, pad):
    x0, y0, x1, y1 = box
    x0, y0 = max(0, x0 - pad), max(0, y0 - pad)
    x1, y1 = min(600, x1 + pad), min(800, y1 + pad)
    w, h = x1 - x0, y1 - y0
    w += w % 2
    h += h % 2
    return x0, y0, w, h


def mirror_box(box):
    x0, y0, w, h = box
    return 600 - x0 - w, y0, w, h


def position_of(box):
    x0, y0, w, h = box
    return [round((x0 + w / 2 - 300) / 100, 4), round((400 - (y0 + h / 2)) / 100, 4), 0]


def zone_svg(body, box, blur, mirrored, comment, opacity=1.0):
    x0, y0, w, h = box
    inner = f'<g transform="translate(600 0) scale(-1 1)">{body}</g>' if mirrored else body
    veil = f' opacity="{opacity}"' if opacity < 1 else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x0} {y0} {w} {h}">\n'
            f'  <!-- {comment} White where tinted, soft edge. -->\n'
            f'  {soft_filter(blur)}\n'
            f'  <g filter="url(#soft)" fill="#FFFFFF"{veil}>{inner}</g>\n</svg>\n')


def outline_svg(body, box, mirrored, name):
    x0, y0, w, h = box
    inner = f'<g transform="translate(600 0) scale(-1 1)">{body}</g>' if mirrored else body
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x0} {y0} {w} {h}">\n'
            f'  <!-- Where the shape "{name}" goes: a dashed outline, white over pink. -->\n'
            f'  <g fill="none" stroke="{PINK}" stroke-width="3" stroke-dasharray="7 5" stroke-linejoin="round">{inner}</g>\n'
            f'  <g fill="none" stroke="#FFFFFF" stroke-width="1.2" stroke-dasharray="7 5" opacity="0.9">{inner}</g>\n'
            f'</svg>\n')


def path(d, fill=None, extra=""):
    f = f' fill="{fill}"' if fill else ""
    return f'<path d="{d}"{f}{extra}/>'


def tile_svg(color, seed):
    dots = "".join(
        f'<circle cx="{(j * 37 + seed * 11) % 60 + 2}" cy="{(j * 53 + seed * 7) % 60 + 2}" r="{1 + (j % 3) * 0.8:.1f}" '
        f'fill="#FFFFFF" opacity="{0.55 + 0.08 * (j % 5):.2f}"/>' for j in range(18))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            f'  <!-- Fine glitter tile, repeated over the painted zone. -->\n'
            f'  <rect width="64" height="64" fill="#{color}"/>\n  {dots}\n</svg>\n')


def pattern_svg(kind, color):
    shapes = []
    if kind == "stars":
        for j in range(14):
            x, y, s = (j * 73) % 240 + 8, (j * 131) % 240 + 8, 6 + (j % 3) * 4
            shapes.append(f'<path d="M{x} {y - s} L{x + s * 0.3:.1f} {y - s * 0.3:.1f} L{x + s} {y} '
                          f'L{x + s * 0.3:.1f} {y + s * 0.3:.1f} L{x} {y + s} L{x - s * 0.3:.1f} {y + s * 0.3:.1f} '
                          f'L{x - s} {y} L{x - s * 0.3:.1f} {y - s * 0.3:.1f} Z" fill="#FFF6D0"/>')
    elif kind == "hearts":
        for j in range(10):
            x, y = (j * 89) % 220 + 18, (j * 67) % 220 + 18
            shapes.append(f'<path d="M{x} {y + 14} C{x - 16} {y + 2} {x - 12} {y - 12} {x} {y - 4} '
                          f'C{x + 12} {y - 12} {x + 16} {y + 2} {x} {y + 14} Z" fill="#FFD0E4"/>')
    elif kind == "waves":
        for j in range(6):
            y = 20 + j * 42
            shapes.append(f'<path d="M0 {y} C40 {y - 18} 80 {y + 18} 128 {y} C176 {y - 18} 216 {y + 18} 256 {y}" '
                          f'fill="none" stroke="#DDEEFF" stroke-width="9" stroke-linecap="round"/>')
    elif kind == "leopard":
        for j in range(16):
            x, y = (j * 61) % 230 + 12, (j * 97) % 230 + 12
            shapes.append(f'<ellipse cx="{x}" cy="{y}" rx="13" ry="9" fill="none" stroke="#5A3426" stroke-width="5"/>'
                          f'<ellipse cx="{x}" cy="{y}" rx="5" ry="3" fill="#8A5A36"/>')
    elif kind == "marble":
        for j in range(5):
            y = 30 + j * 50
            shapes.append(f'<path d="M-10 {y} C50 {y - 40} 90 {y + 50} 150 {y + 10} C200 {y - 20} 230 {y + 30} 270 {y}" '
                          f'fill="none" stroke="#B8A0C8" stroke-width="{3 + j % 3}" opacity="0.8"/>')
    elif kind == "confetti":
        cols = ["#FF5C9A", "#4DD0A8", "#B39DDB", "#F4D28A", "#4F8FD8"]
        for j in range(26):
            x, y = (j * 59) % 240 + 6, (j * 83) % 240 + 6
            shapes.append(f'<rect x="{x}" y="{y}" width="12" height="6" rx="3" fill="{cols[j % 5]}" '
                          f'transform="rotate({(j * 37) % 180} {x + 6} {y + 3})"/>')
    elif kind == "polka":
        for row in range(5):
            for col in range(5):
                shapes.append(f'<circle cx="{col * 52 + (26 if row % 2 else 0) + 10}" cy="{row * 52 + 24}" r="11" '
                              f'fill="#FFFFFF" opacity="0.85"/>')
    elif kind == "holo":
        cols = ["#FFD0F0", "#D0E8FF", "#D8FFE8", "#FFF4C8"]
        for j in range(8):
            shapes.append(f'<rect x="{j * 34 - 20}" y="-40" width="22" height="340" fill="{cols[j % 4]}" '
                          f'opacity="0.8" transform="rotate(30 128 128)"/>')
    body = "".join(shapes)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  <!-- Pattern laid over the painted zone once and a half across. -->\n'
            f'  <rect width="256" height="256" fill="#{color}"/>\n  {body}\n</svg>\n')


def gradient_preview_svg(stops, angle):
    # SVG y runs down: an angle of 90 (bottom to top) goes from y2 to y1.
    import math
    a = math.radians(angle)
    x1, y1 = 0.5 - 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)
    x2, y2 = 0.5 + 0.5 * math.cos(a), 0.5 - 0.5 * math.sin(a)
    full = [(stops[0][0], 0)] + stops + [(stops[-1][0], 1)]
    st = "".join(f'<stop offset="{p:.2f}" stop-color="#{c}"/>' for c, p in full)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <defs><linearGradient id="g" x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}">{st}'
            f'</linearGradient></defs>\n'
            f'  <rect x="2" y="2" width="80" height="80" rx="38" fill="url(#g)"/>\n</svg>\n')


EYE_SKETCH = ('<path d="M126 424 C132 382 174 366 206 368 C236 370 254 390 256 412 C252 448 218 466 188 466 '
              'C156 466 130 450 126 424 Z" fill="#FFFFFF" stroke="#4A2545" stroke-width="3"/>'
              '<circle cx="192" cy="418" r="26" fill="#7A5A48"/><circle cx="192" cy="418" r="12" fill="#2E1A1E"/>'
              '<circle cx="200" cy="410" r="5" fill="#FFFFFF"/>'
              '<path d="M124 422 C134 382 176 364 208 366 C238 368 256 390 258 412" fill="none" stroke="#2E1A1E" '
              'stroke-width="5" stroke-linecap="round"/>')
BROW_SKETCH = ('<path d="M122 322 C138 296 168 280 200 280 C226 280 246 288 256 298 C258 308 252 314 244 312 '
               'C230 304 214 300 198 300 C172 300 148 308 128 328 Z" fill="#6A4A3A"/>')


def preview_frame(view, body, bg="#FCE4EC"):
    vx, vy, vw, vh = view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <rect x="2" y="2" width="80" height="80" rx="24" fill="{bg}"/>\n'
            f'  <g transform="scale({84 / vw:.4f}) translate({-vx} {-vy})">{body}</g>\n</svg>\n')


def fill_of(kind, first, zone_id, defs):
    """A paint for a zone in a preview: its first choice."""
    if kind == "color":
        return "#" + EYE_SHADES[first % len(EYE_SHADES)][1]
    if kind == "small":
        return "#" + SMALL_TEXTURES[first % len(SMALL_TEXTURES)][1]
    if kind == "big":
        return "#" + BIG_TEXTURES[first % len(BIG_TEXTURES)][2]
    name, stops, angle = EYE_GRADIENTS[first % len(EYE_GRADIENTS)]
    st = "".join(f'<stop offset="{p}" stop-color="#{c}"/>' for c, p in stops)
    defs.append(f'<linearGradient id="{zone_id}" x1="0" y1="1" x2="0" y2="0">{st}</linearGradient>')
    return f"url(#{zone_id})"


def lip_fill_of(kind, first, zone_id, defs):
    if kind == "color":
        return "#" + LIP_SHADES[first % len(LIP_SHADES)][1]
    if kind == "small":
        return "#" + SMALL_TEXTURES[first % len(SMALL_TEXTURES)][1]
    if kind == "big":
        return "#" + BIG_TEXTURES[first % len(BIG_TEXTURES)][2]
    name, stops, angle = LIP_GRADIENTS[first % len(LIP_GRADIENTS)]
    st = "".join(f'<stop offset="{p}" stop-color="#{c}"/>' for c, p in stops)
    defs.append(f'<linearGradient id="{zone_id}" x1="0" y1="1" x2="0" y2="0">{st}</linearGradient>')
    return f"url(#{zone_id})"


# ---- choice records --------------------------------------------------------------------------------

def rotate(items, first, n=OPTIONS_PER_ZONE):
    return [items[(first + i) % len(items)] for i in range(min(n, len(items)))]


def tint(name, hexcolor):
    r, g, b = (int(hexcolor[i:i + 2], 16) / 255 for i in (0, 2, 4))
    return {"colorName": name, "color": [round(r, 4), round(g, 4), round(b, 4), 1]}


def small_textures(first):
    return [{"colorName": n, "imagetex": f"art/diy/textures/small_{i}.svg"}
            for i, (n, _) in rotate(list(enumerate(SMALL_TEXTURES)), first)]


def big_textures(first):
    return [{"colorName": n, "imagetex": f"art/diy/textures/big_{i}.svg"}
            for i, (n, _, _) in rotate(list(enumerate(BIG_TEXTURES)), first)]


def gradients(table, prefix, first):
    out = []
    for i, (n, stops, angle) in rotate(list(enumerate(table)), first):
        out.append({"angle": angle, "colors": [{"color": c, "position": p} for c, p in stops], "colorId": n,
                    "preview": f"art/diy/gradients/{prefix}_{i}.svg"})
    return out


def zone_value(kind, first, shades, grad_table, grad_prefix, eye=True):
    v = {"tintColor": [], "imageSmall": [], "imageBig": [], "jianBian": []}
    if kind == "color":
        v["tintColor"] = [tint(n, c) for n, c in rotate(shades, first)]
    elif kind == "small":
        v["imageSmall"] = small_textures(first)
    elif kind == "big":
        v["imageBig"] = big_textures(first)
    else:
        v["jianBian"] = gradients(grad_table, grad_prefix, first)
    if eye:
        v["shapes"] = []
    return v


# ---- templates -------------------------------------------------------------------------------------

ITEM_KIND_EYE = {"color": ("EyeColor_Shades", "None", "HasColorOption"),
                 "small": ("EyeColor_Texture", "RestoreWith_ExtraTexture", "HastextureOption"),
                 "big": ("EyeColor_Texture", "RestoreWith_ExtraTexture", "HastextureOption"),
                 "gradient": ("EyeColor_Gradient", "RestoreWith_Gradient", "HasGradientOption")}
ITEM_KIND_LIP = {"color": ("LipStick_Shades", "None", "HasColorOption"),
                 "small": ("LipStick_FairyDust_Shades", "RestoreWith_ExtraTexture", "HastextureOption"),
                 "big": ("LipStick_FairyDust_Shades", "RestoreWith_ExtraTexture", "HastextureOption"),
                 "gradient": ("LipStick_GradientColorShades", "RestoreWith_Gradient", "HasGradientOption")}


def diy_item(task, name, index, sprite, box, order, kind, table, tool, item_type, particles, lip=False, label=None):
    menu, extra, flag = table[kind]
    comp = {"type": "DIY_CharItem_LipMakeUp" if lip else "DIY_CharItem_EyeMakeUp", "ID": index,
            "spriteRenderer": {"ref": f"{task}/{name}"}, "itemType": item_type or 0,
            "tool": tool, "scratchMode": "Erase", "extraScratchMode": extra, "particelsType": particles,
            "OutLineIndex": -10, flag: True}
    obj = {"name": name, "position": position_of(box),
           "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}, comp,
                          {"type": "TaskNames", "taskName": label or name}]}
    return obj


ITEM_TYPE_NUMBERS = {"EyeColor_Shades": 4, "EyeColor_Gradient": 5, "EyeColor_Texture": 6,
                     "EyeBrowsColor_Shades": 3, "LipStick_Shades": 16, "LipStick_FairyDust_Shades": 17,
                     "LipStick_GradientColorShades": 25}


def shapes_data(shapes, kinds, prefix, shades, grad_table, grad_prefix, box):
    data = []
    for i, ((name, _), kind) in enumerate(zip(shapes, kinds)):
        v = zone_value(kind, i * 2, shades, grad_table, grad_prefix)
        data.append({"customZone": {"zoneName": name, "zoneValue": v},
                     "ShapeImage": f"art/diy/shapes/{prefix}_{i}.svg",
                     "ShapeImage_Privew": f"art/diy/shapes/{prefix}{i}_preview.svg"})
    return data


def eye_style_template(key, zones):
    items, custom = [], []
    for i, (zone, kind, first) in enumerate(zones):
        box = mirror_box(even_box(EYE_ZONES[zone][1], 10))
        menu = ITEM_KIND_EYE[kind][0]
        items.append(diy_item("EyeMasking", zone, i, f"art/diy/eyes/{zone}_right.svg", box, EYE_ZONE_ORDER[zone],
                              kind, ITEM_KIND_EYE, "EyeShade_BaseColorBrush", ITEM_TYPE_NUMBERS[menu],
                              "Glitter" if kind in ("small", "big") else "Powder", label=zone))
        custom.append({"zoneName": zone, "zoneValue": zone_value(kind, first, EYE_SHADES, EYE_GRADIENTS, "eye")})
    brow_box = (334, 270, 154, 68)  # the character's right brow zone
    brow = {"name": "brow", "position": position_of(brow_box),
            "components": [{"type": "SpriteRenderer", "sprite": "art/character/zone_brow_right.svg", "sortingOrder": 47},
                           {"type": "DIY_CharItem_EyeMakeUp", "ID": 0, "spriteRenderer": {"ref": "EyeBrows/brow"},
                            "itemType": 3, "tool": "EyeShade_BaseColorBrush", "scratchMode": "Erase",
                            "particelsType": "Hairs", "HasColorOption": True},
                           {"type": "TaskNames", "taskName": "brow"}]}

    def task(name, comps, children=None):
        o = {"name": name, "components": comps}
        if children:
            o["children"] = children
        return o

    def general(name, item_type, analytics, **flags):
        c = {"type": "Task_DIY_GeneralMasking", "itemType": item_type, "CamState": "RightEye", "eyesState": "Open",
             "analyticsInfo": analytics}
        c.update(flags)
        return c

    def generator(item_type, cam, analytics):
        return {"type": "Task_DIY_DynamicScroolMenu_Generator", "itemType": item_type, "CamState": cam,
                "eyesState": "Open", "tool": "None", "analyticsInfo": analytics}

    children = [
        {"name": "Preview", "active": False},
        task("EyeMasking", [{"type": "Task_DIY_Eyes_Masking", "CamState": "RightEye", "eyesState": "Close",
                             "analyticsInfo": "EyeShade"},
                            {"type": "DIY_EyesMakeUp_Style",
                             "collection": [{"ref": f"EyeMasking/{z}", "type": "DIY_CharItem_EyeMakeUp"}
                                            for z, _, _ in zones]},
                            {"type": "TaskNames", "taskName": "EyeShade"}], items),
        task("EyeBrows", [general("EyeBrows", "EyeBrowsColor_Shades", "EyeBrows", IsEyeBrows=True),
                          {"type": "DIY_GeneralMakeUp_Style",
                           "collection": [{"ref": "EyeBrows/brow", "type": "DIY_CharItem_EyeMakeUp"}]},
                          {"type": "TaskNames", "taskName": "EyeBrows"}], [brow]),
        task("EyeLinerStyle", [generator("EyeLiner_Style", "RightEye", "EyeLinerStyle")]),
        task("EyeLinerMasking", [general("EyeLinerMasking", "EyeLiner_Style", "EyeLiner"),
                                 {"type": "DIY_GeneralMakeUp_Style"}, {"type": "TaskNames", "taskName": "EyeLiner"}]),
        task("HighlighterStyle", [generator("EyesHighLight_Area", "RightEye", "HighlighterStyle")]),
        task("HighlighterMasking", [general("HighlighterMasking", "EyesHighLight_Area", "Highlighter"),
                                    {"type": "DIY_GeneralMakeUp_Style"},
                                    {"type": "TaskNames", "taskName": "Highlighter"}]),
        task("BlushStyle", [generator("BlushOnHighLight_Area", "BlushOn", "BlushStyle")]),
        task("BlushMasking", [general("BlushMasking", "BlushOnColor_Shades", "cheeksColoring", IsBlushOn=True),
                              {"type": "DIY_GeneralMakeUp_Style"}, {"type": "TaskNames", "taskName": "Blush"}]),
    ]
    decoration = DECORATED_STYLES.get(key)
    if decoration:
        kind, spots = decoration
        spot_objs = []
        for i, (x, y) in enumerate(spots):
            spot_objs.append({
                "name": f"Spot_{i}", "position": [round((300 - x) / 100, 4), round((400 - y) / 100, 4), 0],
                "components": [{"type": "CircleCollider2D", "radius": 0.2},
                               {"type": "DIY_DecorationSpot", "Marker": {"ref": f"Decorations/Spot_{i}/Marker"},
                                "Decoration": {"ref": f"Decorations/Spot_{i}/Decoration", "type": "SpriteRenderer"}}],
                "children": [{"name": "Marker", "active": False,
                              "components": [{"type": "SpriteRenderer", "sprite": "art/diy/decorations/spot_marker.svg",
                                              "sortingOrder": 111}]},
                             {"name": "Decoration", "active": False,
                              "components": [{"type": "SpriteRenderer", "sortingOrder": 112}]}]})
        children.append(task("Decorations", [
            {"type": "Task_DIY_ItemSelection_PoducesProcedural", "itemType": "DynamicScroolMenu", "CamState": "RightEye",
             "eyesState": "Open", "tool": "None", "analyticsInfo": "Decorations",
             "Access_Interactables": [{"ref": f"Decorations/Spot_{i}", "type": "DIY_DecorationSpot"}
                                      for i in range(len(spots))]},
            {"type": "DynamicScroolMenu_Generator",
             "IconsInfo": [{"sprite": f"art/diy/decorations/{kind}_{i}.svg"} for i in range(len(DECORATIONS[kind]))]},
            {"type": "TaskNames", "taskName": "Decorations"}], spot_objs))
    order = [("EyeMasking", "Task_DIY_Eyes_Masking", False, False),
             ("EyeBrows", "Task_DIY_GeneralMasking", False, False),
             ("EyeLinerStyle", "Task_DIY_DynamicScroolMenu_Generator", False, True),
             ("EyeLinerMasking", "Task_DIY_GeneralMasking", False, False),
             ("HighlighterStyle", "Task_DIY_DynamicScroolMenu_Generator", False, True),
             ("HighlighterMasking", "Task_DIY_GeneralMasking", False, False)]
    if decoration:
        order.append(("Decorations", "Task_DIY_ItemSelection_PoducesProcedural", False, False))
    order += [("BlushStyle", "Task_DIY_DynamicScroolMenu_Generator", True, False),
             ("BlushMasking", "Task_DIY_GeneralMasking", False, False)]
    info = {"type": "DIY_EyesInfo",
            "root": {"leftEye": {"meimao": [{"colors": [c], "colorTemps": [tint(n, c)["color"]], "colorId": n}
                                            for n, c in BROW_SHADES]},
                     "customZones": custom},
            "EyeLiner_Data": shapes_data(LINERS, LINER_KINDS, "liner", LINER_SHADES, LINER_GRADIENTS, "liner",
                                         EYE_SHAPE_BOX),
            "Eye_HighLiter_Data": shapes_data(HIGHLIGHTERS, HIGHLIGHT_KINDS, "highlighter", HIGHLIGHT_SHADES,
                                              EYE_GRADIENTS, "eye", EYE_SHAPE_BOX),
            "Cheeks_Data": shapes_data(BLUSHES, ["color"] * 4, "blush", BLUSH_SHADES, EYE_GRADIENTS, "eye", BLUSH_BOX)}
    return {"name": key,
            "components": [{"type": "DIY_Level_Type_03",
                            "Alltasks_New": [{"task_Base": {"ref": n, "type": t}, "Skip": s, "Skip_L": sl}
                                             for n, t, s, sl in order]},
                           info, {"type": "StepDIY"}],
            "children": children}


def lip_style_template(key, zones):
    items, custom = [], []
    for i, (zone, kind, first) in enumerate(zones):
        box = even_box(LIP_ZONES[zone][1], 6)
        menu = ITEM_KIND_LIP[kind][0]
        items.append(diy_item("LipMasking", zone, i, f"art/diy/lips/{zone}.svg", box, LIP_ZONE_ORDER[zone] + i * 0,
                              kind, ITEM_KIND_LIP, "Lipstick", ITEM_TYPE_NUMBERS[menu],
                              "Glitter" if kind in ("small", "big") else "None", lip=True, label=zone))
        v = zone_value(kind, first, LIP_SHADES, LIP_GRADIENTS, "lip", eye=False)
        custom.append({"zoneName": zone, "zoneValue": v})
    return {"name": key,
            "components": [{"type": "DIY_Level_Type_03",
                            "Alltasks_New": [{"task_Base": {"ref": "LipMasking", "type": "Task_DIY_Lipstick_Masking"}}]},
                           {"type": "DIY_LipsInfo", "Lips_Root": {"customZones": custom}}, {"type": "StepDIY"}],
            "children": [{"name": "Preview", "active": False},
                         {"name": "LipMasking",
                          "components": [{"type": "Task_DIY_Lipstick_Masking", "CamState": "Lips", "eyesState": "Open",
                                          "analyticsInfo": "LipsDIY"},
                                         {"type": "DIY_LipMakeUp_Style",
                                          "collection": [{"ref": f"LipMasking/{z}", "type": "DIY_CharItem_LipMakeUp"}
                                                         for z, _, _ in zones]},
                                         {"type": "TaskNames", "taskName": "Lips"}],
                          "children": items}]}


# ---- menus -----------------------------------------------------------------------------------------

def runtime_menu(name, item_type, button_type, view, swatch):
    prefab_name = f"{name}_Button"
    prefab = menus.button(prefab_name, button_type, 0, "None", "", swatch, None)
    prefab["active"] = False
    prefab["components"][1]["IsDIY_Menu"] = True
    sub = menus.submenu(name, item_type, "None", view, [prefab], [])
    sub["components"][3]["ButtonAsPrefeb"] = {"ref": prefab_name}
    sub["components"][3]["KeepLastPick"] = False
    sub["active"] = False
    return sub


def style_menu(name, item_type, button_type, styles, prefix):
    buttons, entries = [], []
    for i, (key, label, _) in enumerate(styles):
        p = f"{prefix}_{i}"
        sprite = f"art/diy/previews/{prefix.lower()}_{key.lower()}.svg"
        buttons.append(menus.button(p, button_type, i, "None", label, {"sprite": sprite}, None))
        entries.append(menus.entry(p, i, button_type, None, sprite=sprite))
    sub = menus.submenu(name, item_type, "None", "Sprite", buttons, entries)
    sub["active"] = False
    return sub


def diy_menus():
    colour = {"color": "#FFFFFF"}
    picture = {"sprite": "art/diy/textures/small_0.svg"}
    subs = [
        style_menu("DIY_EyeStyles", "EyekmakeUp_Style", "EyeMakeUptypeSelctionButon", EYE_STYLES, "EyeStyle"),
        style_menu("DIY_LipStyles", "LipStickmakeUp_Style", "LipStickMakeUpStyle_Button", LIP_STYLES, "LipStyle"),
        runtime_menu("DIY_EyeLinerStyles", "EyeLiner_Style", "EyeLineStyle_Button", "Sprite", picture),
        runtime_menu("DIY_HighlighterAreas", "EyesHighLight_Area", "EyeHighLight_Area_Button", "Sprite", picture),
        runtime_menu("DIY_BlushAreas", "BlushOnHighLight_Area", "BlushOn_HighLightArea_Buton", "Sprite", picture),
        runtime_menu("DIY_BrowColours", "EyeBrowsColor_Shades", "EyeBrows_ColorShaders_Button", "ColorToon", colour),
        runtime_menu("DIY_EyeColours", "EyeColor_Shades", "Eye_ColorShaders_Button", "ColorToon", colour),
        runtime_menu("DIY_EyeGradients", "EyeColor_Gradient", "LipStick_GradientShades_Button", "Gradient", colour),
        runtime_menu("DIY_EyeTextures", "EyeColor_Texture", "LipStick_GlitterTex_Button", "Sprite", picture),
        runtime_menu("DIY_LinerColours", "EyeLiner_Color", "EyeLiner_Colors_Button", "ColorToon", colour),
        runtime_menu("DIY_LinerGlitters", "EyeLiner_Glitter", "LipStick_GlitterTex_Button", "Sprite", picture),
        runtime_menu("DIY_LinerGradients", "EyeLiner_Gradient", "LipStick_GradientShades_Button", "Gradient", colour),
        runtime_menu("DIY_BlushColours", "BlushOnColor_Shades", "EyeBrows_ColorShaders_Button", "ColorToon", colour),
        runtime_menu("DIY_LipColours", "LipStick_Shades", "LipStick_Shades_Button", "ColorToon", colour),
        runtime_menu("DIY_LipTextures", "LipStick_FairyDust_Shades", "LipStick_GlitterTex_Button", "Sprite", picture),
        runtime_menu("DIY_LipGradients", "LipStick_GradientColorShades", "LipStick_GradientShades_Button", "Gradient",
                     colour),
        runtime_menu("DIY_Decorations", "DynamicScroolMenu", "DynamicButtons", "Sprite", picture),
    ]
    return subs


def level_template():
    def task(name, comps):
        return {"name": name, "components": comps}

    tasks = [
        task("Foundation", [{"type": "Task_Masking", "itemType": "SkinFoundation_Light", "tool": "BaseSpunh",
                             "CamState": "FullFace", "ItemToMask": "Skin_WithMakeUP", "ID": 0, "scratchMode": "Erase",
                             "analyticsInfo": "Foundation"}]),
        task("Done_Foundation", [{"type": "Tast_Activeitems_Locally", "CountAsSubStep": True, "CamState": "FullFace",
                                  "eyesState": "Open", "analyticsInfo": "Foundation"}, {"type": "SubStep"}]),
        task("EyeStyleMenu", [{"type": "Task_DIY_StyleSelection", "itemType": "EyekmakeUp_Style",
                               "CamState": "FullFace", "eyesState": "Open", "isMainTask": True,
                               "analyticsInfo": "EyeStyleSelection"}]),
        task("RightEye", [{"type": "DIY_EyesTaskActivater", "CamState": "RightEye", "eyesState": "Open",
                           "isMainTask": True, "analyticsInfo": "RightEye"}]),
        task("LeftEye", [{"type": "DIY_EyesTaskActivater", "IsMirrorEye": True, "CamState": "LeftEye",
                          "eyesState": "Open", "isMainTask": True, "analyticsInfo": "LeftEye"}]),
        task("LipStyleMenu", [{"type": "Task_DIY_StyleSelection", "itemType": "LipStickmakeUp_Style",
                               "CamState": "Lips", "eyesState": "Open", "isMainTask": True,
                               "analyticsInfo": "LipStyleSelection"}]),
        task("Lips", [{"type": "DIY_TaskActivater", "CamState": "Lips", "eyesState": "Open", "isMainTask": True,
                       "analyticsInfo": "Lips"}]),
        task("FinishedLook", [{"type": "Tast_Activeitems_Locally", "CamState": "FullFace", "eyesState": "Open",
                               "analyticsInfo": "FinishedLook", "Dctivate": [{"ref": "Tools/Lipstick"}]}]),
        # The finished look is photographed, posted and kept in the gallery.
        task("Photo", [{"type": "Task_ScreenShot", "CamState": "SS", "eyesState": "Open", "tool": "None",
                        "analyticsInfo": "Photo"}]),
    ]
    task_types = {"Foundation": "Task_Masking", "Done_Foundation": "Tast_Activeitems_Locally",
                  "EyeStyleMenu": "Task_DIY_StyleSelection", "RightEye": "DIY_EyesTaskActivater",
                  "LeftEye": "DIY_EyesTaskActivater", "LipStyleMenu": "Task_DIY_StyleSelection",
                  "Lips": "DIY_TaskActivater", "FinishedLook": "Tast_Activeitems_Locally",
                  "Photo": "Task_ScreenShot"}
    shape_box = even_box(EYE_SHAPE_BOX, 4)
    right = position_of(mirror_box(shape_box))
    left = position_of(shape_box)
    blush = position_of(even_box(BLUSH_BOX, 4))
    eyes = {"name": "EyesCollection",
            "components": [{"type": "DIY_EyesCollection",
                            "collection": [{"StyleName": k, "ID": i} for i, (k, _, _) in enumerate(EYE_STYLES)],
                            "StylesFolder": "templates/diy/eye_styles",
                            "Left_Eye_Ref": {"ref": "DIY/EyesCollection/Left_Eye_Ref"},
                            "Right_Eye_Ref": {"ref": "DIY/EyesCollection/Right_Eye_Ref"},
                            "BlushOnRef": {"ref": "DIY/EyesCollection/BlushOnRef"}}],
            "children": [{"name": "Left_Eye_Ref", "position": left}, {"name": "Right_Eye_Ref", "position": right},
                         {"name": "BlushOnRef", "position": blush}]}
    lips = {"name": "LipsCollection",
            "components": [{"type": "DIY_LipsCollection",
                            "collection": [{"StyleName": k, "ID": i} for i, (k, _, _) in enumerate(LIP_STYLES)],
                            "LipStylesFolder": "templates/diy/lip_styles"}]}
    def outline_group(name, prefix, count, at, mirrored):
        group = {"name": name, "children": [
            {"name": f"{prefix}{i}", "position": at, "active": False,
             "components": [{"type": "SpriteRenderer", "sprite": f"art/diy/shapes/{prefix}_{i}_outline.svg",
                             "sortingOrder": 113}]} for i in range(count)]}
        if mirrored:
            group["scale"] = [-1, 1]
        return group

    outlines = {"name": "ShapeOutlines",
                "components": [{"type": "DIY_ShapesOutLines",
                                "EL_left": {"Mainparent": {"ref": "DIY/ShapeOutlines/EL_L"}, "itemType": "Eye_Liner_L"},
                                "EL_R": {"Mainparent": {"ref": "DIY/ShapeOutlines/EL_R"}, "itemType": "Eye_Liner_R"},
                                "E_Highlighter_L": {"Mainparent": {"ref": "DIY/ShapeOutlines/HL_L"},
                                                    "itemType": "Eye_HighLighter_L"},
                                "E_Highlighter_R": {"Mainparent": {"ref": "DIY/ShapeOutlines/HL_R"},
                                                    "itemType": "Eye_HighLighter_R"},
                                "BlushON": {"Mainparent": {"ref": "DIY/ShapeOutlines/Blush"}, "itemType": "BlushOn"}}],
                "children": [outline_group("EL_R", "liner", len(LINERS), right, False),
                             outline_group("EL_L", "liner", len(LINERS), right, True),
                             outline_group("HL_R", "highlighter", len(HIGHLIGHTERS), right, False),
                             outline_group("HL_L", "highlighter", len(HIGHLIGHTERS), right, True),
                             outline_group("Blush", "blush", len(BLUSHES), blush, False)]}
    diy = {"name": "DIY", "position": [0, 0.6, 0],
           "components": [{"type": "DIY_Manager", "_DIY_LipsCollection": {"ref": "DIY/LipsCollection",
                                                                           "type": "DIY_LipsCollection"}}],
           "children": [eyes, lips, outlines]}
    steps = {"name": "Steps",
             "components": [{"type": "StepsManager",
                             "steps": [{"ref": f"Steps/{s}", "type": "Step"}
                                       for s in ("Foundation", "RightEye", "LeftEye", "Lips")]}],
             "children": [
                 {"name": "Foundation", "components": [{"type": "Step", "CurrentStepCount": 1,
                                                        "StepInfo": "Foundation Applied",
                                                        "subSteps": [{"ref": "Done_Foundation", "type": "SubStep"}],
                                                        "suStepIcons": ["art/ui/icon_foundation.svg"],
                                                        "NextStep": {"ref": "Steps/RightEye", "type": "Step"}}]},
                 {"name": "RightEye", "components": [{"type": "Step", "CurrentStepCount": 2,
                                                      "StepInfo": "Right Eye Done", "isWaitForDIYInitialization": True,
                                                      "suStepIcons": ["art/ui/icon_eye.svg"] * 4,
                                                      "NextStep": {"ref": "Steps/LeftEye", "type": "Step"}}]},
                 {"name": "LeftEye", "components": [{"type": "Step", "CurrentStepCount": 3,
                                                     "StepInfo": "Left Eye Done", "isWaitForDIYInitialization": True,
                                                     "suStepIcons": ["art/ui/icon_eye.svg"] * 3
                                                     + ["art/ui/icon_blush.svg"],
                                                     "NextStep": {"ref": "Steps/Lips", "type": "Step"}}]},
                 {"name": "Lips", "components": [{"type": "Step", "CurrentStepCount": 4, "StepInfo": "Lipstick Applied",
                                                  "isWaitForDIYInitialization": True,
                                                  "suStepIcons": ["art/ui/icon_lips.svg"]}]},
             ]}
    return {"name": "DIY_Level",
            "components": [{"type": "Level_Type_02", "ActualLevelID": 1,
                            "Alltasks": [{"ref": t["name"], "type": task_types[t["name"]]} for t in tasks]},
                           {"type": "DIY_MenuSet", "Menus": {"ref": "DIY_Menus"}}],
            "children": tasks + [diy, steps, {"name": "DIY_Menus", "template": "templates/diy/diy_menus.json",
                                              "active": False}]}


# ---- art -------------------------------------------------------------------------------------------

def decoration_svg(kind, color):
    if kind == "gem":
        body = (f'<path d="M24 6 L38 18 L24 42 L10 18 Z" fill="#{color}" stroke="#FFFFFF" stroke-width="2"/>'
                f'<path d="M10 18 L38 18 M24 6 L18 18 L24 42 L30 18 Z" fill="none" stroke="#FFFFFF" stroke-width="1.2" opacity="0.8"/>')
    elif kind == "star":
        body = (f'<path d="M24 4 L29 18 L44 18 L32 27 L36 42 L24 33 L12 42 L16 27 L4 18 L19 18 Z" fill="#{color}" '
                f'stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>')
    else:
        body = (f'<path d="M24 42 C8 30 4 22 4 15 C4 8 10 4 16 4 C20 4 23 7 24 10 C25 7 28 4 32 4 C38 4 44 8 44 15 '
                f'C44 22 40 30 24 42 Z" fill="#{color}" stroke="#FFFFFF" stroke-width="2"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">\n'
            f'  <!-- DIY decoration: a {kind}. -->\n  {body}\n'
            f'  <circle cx="18" cy="14" r="3" fill="#FFFFFF" opacity="0.8"/>\n</svg>\n')


def write_art():
    w = menus.write_svg
    for kind, variants in DECORATIONS.items():
        for i, (name, color) in enumerate(variants):
            w(f"art/diy/decorations/{kind}_{i}.svg", decoration_svg(kind, color))
    w("art/diy/decorations/spot_marker.svg",
      '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">\n'
      '  <!-- Where a decoration may go: a dashed pink ring with a dot. -->\n'
      f'  <circle cx="24" cy="24" r="19" fill="#FFFFFF" fill-opacity="0.55" stroke="{PINK}" stroke-width="3" '
      'stroke-dasharray="6 5"/>\n'
      f'  <circle cx="24" cy="24" r="4" fill="{PINK}"/>\n</svg>\n')
    for zone, (d, box) in EYE_ZONES.items():
        b = mirror_box(even_box(box, 10))
        w(f"art/diy/eyes/{zone}_right.svg",
          zone_svg(path(d), b, 3, True, f"DIY eye zone \"{ZONE_LABEL[zone]}\" on the viewer's right eye."))
    for zone, (d, box) in LIP_ZONES.items():
        w(f"art/diy/lips/{zone}.svg", zone_svg(path(d), even_box(box, 6), 1.5, False,
                                              f"DIY lip zone \"{ZONE_LABEL[zone]}\"."))
    shape_box = mirror_box(even_box(EYE_SHAPE_BOX, 4))
    eye_view = (90, 286, 190, 190)
    for prefix, shapes, blur, ink, veil in (("liner", LINERS, 1, "#1A1016", 1.0),
                                            ("highlighter", HIGHLIGHTERS, 3, "#F3C86A", 0.7)):
        for i, (name, d) in enumerate(shapes):
            w(f"art/diy/shapes/{prefix}_{i}.svg",
              zone_svg(path(d), shape_box, blur, True, f"DIY {prefix} shape \"{name}\" on the viewer's right eye.", veil))
            body = BROW_SKETCH + EYE_SKETCH + path(d, ink, ' opacity="0.9"')
            w(f"art/diy/shapes/{prefix}{i}_preview.svg", preview_frame(eye_view, body))
            w(f"art/diy/shapes/{prefix}_{i}_outline.svg", outline_svg(path(d), shape_box, True, name))
    blush_box = even_box(BLUSH_BOX, 4)
    face = ('<ellipse cx="300" cy="480" rx="250" ry="250" fill="#F5CFB8"/>'
            '<path d="M150 420 C170 404 214 404 232 420" fill="none" stroke="#4A2545" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M368 420 C386 404 430 404 450 420" fill="none" stroke="#4A2545" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M262 600 C284 618 316 618 338 600" fill="none" stroke="#D23A62" stroke-width="10" stroke-linecap="round"/>')
    for i, (name, body) in enumerate(BLUSHES):
        w(f"art/diy/shapes/blush_{i}.svg",
          zone_svg(body, blush_box, 9, False, f"DIY blush area \"{name}\" over both cheeks.", 0.6))
        w(f"art/diy/shapes/blush_{i}_outline.svg", outline_svg(body, blush_box, False, name))
        w(f"art/diy/shapes/blush{i}_preview.svg",
          preview_frame((50, 230, 500, 500), face + f'<g fill="#F27A98" opacity="0.85">{body}</g>', "#FFF0F5"))
    for i, (name, color) in enumerate(SMALL_TEXTURES):
        w(f"art/diy/textures/small_{i}.svg", tile_svg(color, i))
    for i, (name, kind, color) in enumerate(BIG_TEXTURES):
        w(f"art/diy/textures/big_{i}.svg", pattern_svg(kind, color))
    for prefix, table in (("eye", EYE_GRADIENTS), ("liner", LINER_GRADIENTS), ("lip", LIP_GRADIENTS)):
        for i, (name, stops, angle) in enumerate(table):
            w(f"art/diy/gradients/{prefix}_{i}.svg", gradient_preview_svg(stops, angle))
    # Style previews: the zones in their first choices on an eye (lips) sketch.
    for key, label, zones in EYE_STYLES:
        defs, body = [], []
        for zone, kind, first in sorted(zones, key=lambda z: EYE_ZONE_ORDER[z[0]]):
            body.append(path(EYE_ZONES[zone][0], fill_of(kind, first, zone, defs), ' opacity="0.92"'))
        art = (f'<defs>{"".join(defs)}</defs>' + BROW_SKETCH + "".join(body) +
               EYE_SKETCH)
        w(f"art/diy/previews/eyestyle_{key.lower()}.svg", preview_frame((92, 290, 184, 184), art))
    lip_base = (path(LIP_ZONES["upper"][0], "#E8A8A0") + path(LIP_ZONES["lower"][0], "#E8A8A0"))
    for key, label, zones in LIP_STYLES:
        defs, body = [], []
        for zone, kind, first in zones:
            body.append(path(LIP_ZONES[zone][0], lip_fill_of(kind, first, zone, defs)))
        art = f'<defs>{"".join(defs)}</defs>' + lip_base + "".join(body)
        w(f"art/diy/previews/lipstyle_{key.lower()}.svg", preview_frame((222, 552, 156, 156), art, "#FCE4EC"))


def main():
    write_art()
    os.makedirs(os.path.join(TEMPLATES, "diy", "eye_styles"), exist_ok=True)
    os.makedirs(os.path.join(TEMPLATES, "diy", "lip_styles"), exist_ok=True)
    for key, _, zones in EYE_STYLES:
        menus.write_json(os.path.join(TEMPLATES, "diy", "eye_styles", key + ".json"), eye_style_template(key, zones))
    for key, _, zones in LIP_STYLES:
        menus.write_json(os.path.join(TEMPLATES, "diy", "lip_styles", key + ".json"), lip_style_template(key, zones))
    os.makedirs(os.path.join(TEMPLATES, "diy", "menus"), exist_ok=True)
    children = []
    for sub in diy_menus():
        menus.write_json(os.path.join(TEMPLATES, "diy", "menus", sub["name"] + ".json"), sub)
        children.append({"name": sub["name"], "template": f"templates/diy/menus/{sub['name']}.json", "active": False})
    menus.write_json(os.path.join(TEMPLATES, "diy", "diy_menus.json"), {"name": "DIY_Menus", "children": children})
    menus.write_json(os.path.join(TEMPLATES, "diy_level.json"), level_template())


if __name__ == "__main__":
    main()
