#!/usr/bin/env python3
"""Writes assets/templates/primer.json: the character's foundation managers.

PrimerSpots: five tappable spots (forehead, left cheek, right cheek, nose, chin, in the order
they are offered), each with its "tap here" marker, its dab and a dashed circle round it; one
hidden shade renderer per foundation shade of the light and of the dark skin tone, whose sprite
and tint the dabs take (the shades are those of the foundation menus).
PrimerMasking: per shade and tone the spreading layer (the face's foundation zone in that shade,
painted by the spreading task) and the finished foundation, and the face outline shown while
the foundation is spread.

The template is a child of the character, so positions are character-local: canvas (x, y) px ->
((x - 300) / 100, (400 - y) / 100). Run from the repository root:
python3 tools/outlines/make_primer.py
"""
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_outlines import ROOT, outline_of, to_local  # noqa: E402

OUT = ROOT / "assets/templates/primer.json"
SPOTS = [("Forehead", 335, 252), ("Cheek_Left", 170, 528), ("Cheek_Right", 430, 528), ("Nose", 300, 500),
         ("Chin", 300, 662)]
SPOT_RADIUS = 0.42  # world units: the tap area and the dashed circle round a spot
FOUNDATION_ALPHA = 0.62  # foundation is a veil over the skin, not a coat of paint


def menu_shades(name):
    menu = json.loads((ROOT / f"assets/templates/menus/{name}.json").read_text())
    shades = []

    def walk(o):
        for c in o.get("components", []):
            for e in c.get("collection", []):
                if "ColorToon" in e:
                    shades.append((e["item_ID"], e["ColorToon"]))
        for ch in o.get("children", []):
            walk(ch)
    walk(menu)
    shades.sort()
    assert [i for i, _ in shades] == list(range(len(shades))), name
    return [c for _, c in shades]


def with_alpha(hex_colour, alpha):
    return hex_colour + format(round(alpha * 255), "02X")


def pos(x, y, z=0):
    return [round((x - 300) / 100, 4), round((400 - y) / 100, 4), z]


def spots_manager(light, dark):
    children, spots, dabs, outlines = [], [], [], []
    for i, (name, x, y) in enumerate(SPOTS):
        spots.append({"ref": f"PrimerSpots/Spot_{name}"})
        dabs.append({"ref": f"PrimerSpots/Spot_{name}/Dab", "type": "SpriteRenderer"})
        outlines.append({"ref": f"PrimerSpots/Outline_{name}"})
        children.append({
            "name": f"Spot_{name}", "active": False, "position": pos(x, y),
            "components": [
                {"type": "CircleCollider2D", "radius": SPOT_RADIUS},
                {"type": "Primer_Interactable", "PrimerObj": {"ref": f"PrimerSpots/Spot_{name}/Dab"},
                 "ExtraObj": {"ref": f"PrimerSpots/Spot_{name}/Marker"}},
                # the tap: the dab pops onto the skin (off until the spot is tapped)
                {"type": "Animator", "defaultState": "Tap", "states": [{"name": "Tap", "tracks": [
                    {"target": "Dab", "property": "scale", "keys": [
                        {"time": 0, "value": [0.55]}, {"time": 0.16, "value": [1.1]}, {"time": 0.28, "value": [1]}]}]}]},
            ],
            "children": [
                {"name": "Marker", "components": [
                    {"type": "SpriteRenderer", "sprite": "art/primer/spot_marker.svg", "sortingOrder": 63},
                    # "tap here" breathes gently while it waits
                    {"type": "Animator", "defaultState": "Pulse", "states": [{"name": "Pulse", "loop": True, "tracks": [
                        {"property": "scale", "keys": [{"time": 0, "value": [1]}, {"time": 0.6, "value": [1.12]},
                                                        {"time": 1.2, "value": [1]}]}]}]}]},
                {"name": "Dab", "active": False, "components": [
                    {"type": "SpriteRenderer", "sprite": "art/primer/dab.svg", "sortingOrder": 21}]},
            ],
        })
        children.append({"name": f"Outline_{name}", "active": False, "position": pos(x, y), "components": [
            {"type": "LineRenderer", "startWidth": 0.03, "endWidth": 0.03, "color": "#FF5C9A", "sortingOrder": 200},
            {"type": "Circular_OutLine", "segments": 40, "Rad": SPOT_RADIUS, "LineWidth": 0.03}]})
    shades = {"name": "Shades", "active": False, "children": []}
    light_refs, dark_refs = [], []
    for tone, colours, refs in (("Light", light, light_refs), ("Dark", dark, dark_refs)):
        for i, colour in enumerate(colours):
            shades["children"].append({"name": f"{tone}_{i}", "components": [
                {"type": "SpriteRenderer", "sprite": "art/primer/dab.svg", "color": with_alpha(colour, 0.9)}]})
            refs.append({"ref": f"PrimerSpots/Shades/{tone}_{i}", "type": "SpriteRenderer"})
    children.append(shades)
    return {
        "name": "PrimerSpots", "active": False,
        "components": [{"type": "PrimerSpots_ActivationManager", "ActiveSpots": spots, "SpriteRenders": dabs,
                        "OutLines": outlines, "lightSpots": light_refs, "DarkSpots": dark_refs}],
        "children": children,
    }


def masking_manager(light, dark):
    children = []
    lists = {}
    for tone, colours in (("Light", light), ("Dark", dark)):
        entries = []
        for i, colour in enumerate(colours):
            tint = with_alpha(colour, FOUNDATION_ALPHA)
            layer = f"{tone}_{i}_Spread"
            finished = f"{tone}_{i}_Finished"
            children.append({"name": layer, "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "art/character/zone_foundation.svg", "color": tint,
                 "sortingOrder": 19},
                {"type": "CharItem_Info", "ID": i,
                 "spriteRenderer": {"ref": f"PrimerMasking/{layer}", "type": "SpriteRenderer"}}]})
            children.append({"name": finished, "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "art/character/zone_foundation.svg", "color": tint,
                 "sortingOrder": 19}]})
            entries.append({"MaskObj": {"ref": f"PrimerMasking/{layer}"}, "FinishedObj": {"ref": f"PrimerMasking/{finished}"}})
        lists[tone] = entries
    face = outline_of("zone_foundation.svg", 0, 2)
    children.append({"name": "FaceOutline", "active": False, "components": [
        {"type": "LineRenderer", "positions": [to_local(p) for p in face] + [to_local(face[0])],
         "startWidth": 0.03, "endWidth": 0.03, "color": "#FF5C9A", "sortingOrder": 200}]})
    return {
        "name": "PrimerMasking", "active": False,
        "components": [{"type": "PrimerMasking_Manager", "OutLineObj": {"ref": "PrimerMasking/FaceOutline"},
                        "light_Skin": lists["Light"], "Dark_Skin": lists["Dark"]}],
        "children": children,
    }


def main():
    light, dark = menu_shades("foundation_light"), menu_shades("foundation_dark")
    template = {"name": "Primer", "children": [spots_manager(light, dark), masking_manager(light, dark)]}
    text = json.dumps(template, indent=1)
    text = re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2, \3]", text)
    text = re.sub(r"\{\s+(\"ref\": \"[^\"]+\")(,\s+\"type\": \"\w+\")?\s+\}",
                  lambda m: "{" + m.group(1) + (m.group(2).replace("\n", "").replace("  ", "") if m.group(2) else "")
                  + "}", text)
    OUT.write_text(text + "\n")
    print("wrote", OUT.relative_to(ROOT), file=sys.stderr)


if __name__ == "__main__":
    main()
