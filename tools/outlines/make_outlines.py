#!/usr/bin/env python3
"""Draws the dashed guide outlines round the character's paint zones.

Reads each zone's shape from its SVG in assets/art/character (the path of a filled zone, or the
centre line and width of a stroked one), sets it out by a few pixels so the dashes run just
outside the paint, and writes the line points into assets/templates/outlines.json: one object per
outline, numbered as the level's outline manager holds them (see the table in
assets/art/README.md). Points are character-local world units: canvas (x, y) px ->
((x - 300) / 100, (400 - y) / 100); the template's root sits where the character does.

Run from the repository root: python3 tools/outlines/make_outlines.py
"""
import json
import math
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "assets/art/character"
OUT = ROOT / "assets/templates/outlines.json"
CHARACTER_POSITION = [0, 0.6, 0]  # the character template's root

# number, object name, zone file (or eye drawing), which path (index among <path>/<ellipse>), set-out px
OUTLINES = [
    (0, "Face", "zone_foundation.svg", 0, 2),
    (1, "Blush_Left", "zone_blush_left.svg", 0, -14),
    (2, "Blush_Right", "zone_blush_right.svg", 0, -14),
    (3, "Lid_Left", "zone_lid_left.svg", 0, 5),
    (4, "Lid_Right", "zone_lid_right.svg", 0, 5),
    (5, "Crease_Left", "zone_crease_left.svg", 0, 5),
    (6, "Crease_Right", "zone_crease_right.svg", 0, 5),
    (7, "Highlight_Left", "zone_highlight_left.svg", 0, 5),
    (8, "Highlight_Right", "zone_highlight_right.svg", 0, 5),
    (9, "Liner_Left", "zone_liner_left.svg", 0, 5),
    (10, "Liner_Right", "zone_liner_right.svg", 0, 5),
    (11, "Lashes_Left", "eye_open_left.svg", 2, 7),
    (12, "Lashes_Right", "eye_open_right.svg", 2, 7),
    (13, "Brow_Left", "zone_brow_left.svg", 0, 6),
    (14, "Brow_Right", "zone_brow_right.svg", 0, 6),
    (15, "Lips_Upper", "zone_lips_upper.svg", 0, 5),
    (16, "Lips_Lower", "zone_lips_lower.svg", 0, 5),
]
LASH_LINE_WIDTH = 10  # the lash line drawn as a band this wide (px) when it is an outline


def shapes(svg_text):
    """Every <path> and <ellipse> in document order, as dicts of their attributes."""
    out = []
    for m in re.finditer(r"<(path|ellipse)\b([^>]*)/?>", svg_text):
        attrs = dict(re.findall(r'([\w-]+)="([^"]*)"', m.group(2)))
        attrs["_tag"] = m.group(1)
        out.append(attrs)
    return out


def cubic(p0, p1, p2, p3, n):
    pts = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def path_points(d):
    """Points along an absolute M/C/L/Z path; closed tells whether it ends with Z."""
    tokens = re.findall(r"[MCLZ]|-?\d+(?:\.\d+)?", d)
    pts, cur, cmd, closed, i = [], None, None, False, 0
    nums = lambda k: [float(tokens[i + j]) for j in range(k)]
    while i < len(tokens):
        t = tokens[i]
        if t in "MCLZ":
            cmd = t
            i += 1
            if t == "Z":
                closed = True
            continue
        if cmd == "M":
            x, y = nums(2)
            i += 2
            cur = (x, y)
            pts.append(cur)
            cmd = "L"
        elif cmd == "L":
            x, y = nums(2)
            i += 2
            cur = (x, y)
            pts.append(cur)
        elif cmd == "C":
            v = nums(6)
            i += 6
            seg = cubic(cur, (v[0], v[1]), (v[2], v[3]), (v[4], v[5]), 12)
            pts.extend(seg)
            cur = (v[4], v[5])
        else:
            raise ValueError("unexpected token " + t)
    if closed and math.dist(pts[0], pts[-1]) < 0.5:
        pts.pop()
    return pts, closed


def signed_area(poly):
    return 0.5 * sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(poly, poly[1:] + poly[:1]))


def set_out(poly, d):
    """The closed polygon moved outward by d px along each vertex's normal."""
    sign = 1 if signed_area(poly) > 0 else -1  # y is down in the canvas
    out = []
    n = len(poly)
    for i, p in enumerate(poly):
        a, b = poly[i - 1], poly[(i + 1) % n]
        tx, ty = b[0] - a[0], b[1] - a[1]
        length = math.hypot(tx, ty) or 1
        nx, ny = ty / length, -tx / length
        out.append((p[0] - sign * nx * d, p[1] - sign * ny * d))
    return out


def band(line, half):
    """A closed outline round a stroked centre line of half-width `half`, with round ends."""
    def normal(i):
        a, b = line[max(i - 1, 0)], line[min(i + 1, len(line) - 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        length = math.hypot(tx, ty) or 1
        return ty / length, -tx / length
    left = [(p[0] + normal(i)[0] * half, p[1] + normal(i)[1] * half) for i, p in enumerate(line)]
    right = [(p[0] - normal(i)[0] * half, p[1] - normal(i)[1] * half) for i, p in enumerate(line)]

    def cap(centre, start_angle):
        return [(centre[0] + half * math.cos(start_angle + k * math.pi / 8),
                 centre[1] + half * math.sin(start_angle + k * math.pi / 8)) for k in range(1, 8)]
    nx, ny = normal(len(line) - 1)
    end_cap = cap(line[-1], math.atan2(ny, nx) + math.pi)
    nx, ny = normal(0)
    start_cap = cap(line[0], math.atan2(-ny, -nx) + math.pi)
    # left side forward, round the end, right side back, round the start
    return left + end_cap[::-1] + right[::-1] + start_cap[::-1]


def thin(poly, spacing=5.0):
    out = [poly[0]]
    for p in poly[1:]:
        if math.dist(p, out[-1]) >= spacing:
            out.append(p)
    return out


def outline_of(file, index, setout):
    svg = (ART / file).read_text()
    # The right-hand drawings are the left ones mirrored about the canvas' middle (x = 300).
    if 'transform="translate(600 0) scale(-1 1)"' in svg:
        return [(600 - x, y) for x, y in outline_of_unmirrored(svg, file, index, setout)]
    return outline_of_unmirrored(svg, file, index, setout)


def outline_of_unmirrored(svg, file, index, setout):
    s = shapes(svg)[index]
    if s["_tag"] == "ellipse":
        cx, cy, rx, ry = (float(s[k]) for k in ("cx", "cy", "rx", "ry"))
        return [(cx + (rx + setout) * math.sin(a), cy - (ry + setout) * math.cos(a))
                for a in (2 * math.pi * k / 48 for k in range(48))]
    pts, closed = path_points(s["d"])
    stroked = s.get("fill") == "none"
    if stroked:
        width = float(s.get("stroke-width", LASH_LINE_WIDTH))
        if file.startswith("eye_open"):
            width = LASH_LINE_WIDTH
        return thin(band(pts, width / 2 + setout))
    return thin(set_out(pts, setout))


def to_local(p):
    return [round((p[0] - 300) / 100, 4), round((400 - p[1]) / 100, 4), 0]


def main():
    children = []
    for number, name, file, index, setout in OUTLINES:
        poly = outline_of(file, index, setout)
        points = [to_local(p) for p in poly] + [to_local(poly[0])]  # closed
        children.append({
            "name": name,
            "active": False,
            "components": [{"type": "LineRenderer", "positions": points, "startWidth": 0.03, "endWidth": 0.03,
                            "color": "#FF5C9A", "sortingOrder": 200}],
        })
    template = {
        "name": "OutLines",
        "position": CHARACTER_POSITION,
        "components": [{"type": "OutLineManager_Local",
                        "LR_Collection": [{"ref": c["name"]} for c in children]}],
        "children": children,
    }
    text = json.dumps(template, indent=1)
    # one point per line is unreadable: keep each point list on one line
    text = re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2, \3]", text)
    text = re.sub(r"\{\s+(\"ref\": \"[^\"]+\")\s+\}", r"{\1}", text)
    OUT.write_text(text + "\n")
    print("wrote", OUT.relative_to(ROOT), len(children), "outlines", file=sys.stderr)


if __name__ == "__main__":
    main()
