#!/usr/bin/env python3
"""Writes the character's skin tones: the face parts and date-rig limbs of every tone, and the
content that lists the tones (the character's skin slot, the tone menu on the client card, the
clients' dark-tone list and the full-body tone changer of the date rig).

The fair tone (skin.svg, neck.svg, ears.svg, lips.svg) and the deep tone (*_dark.svg) are drawn by
hand; every other tone is one of those drawings with its skin colours replaced, so all tones share
one drawing and one box. Medium and tan keep their hand-picked colours (TONES); the later tones are
computed from a target mid-face colour: darker tones scale the base drawing's skin colours channel
by channel, lighter ones scale each colour's distance to white, which keeps the drawing's shading
(jaw, chin shadow, ear folds) in proportion on every tone.

Tone numbers are stored in players' saves, so a tone keeps its number for good: new tones are added
after the old ones. The menu shows them from lightest to darkest (MENU_ORDER).

Run from the repository root after changing a fair or deep part or the table:
    python3 tools/art/skin_tones.py
"""
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art" / "character"
DATE_ART = ROOT / "assets" / "art" / "date"
TEMPLATES = ROOT / "assets" / "templates"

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

# The skin colours of each hand-drawn family (everything else in a drawing, such as the top, the
# gold studs and the necklace, stays as drawn). The date rig's limbs are drawn in the fair tone.
FAIR_SKIN = set(TONES) | {"#EDB48F", "#F2BE9C"}
FAIR_LIPS = {"#E89A90", "#E38E86", "#D97E77", "#D0756F"}
DEEP_SKIN = {"#B57A57", "#A56C4B", "#92593B", "#5E3522", "#8E5638", "#9E6646", "#7E4A31", "#4A2818"}
FAMILY_MID = {"fair": "#F8CDB0", "deep": "#A56C4B"}
FAMILY_LIP_MID = {"fair": "#D97E77"}

# id, file suffix, menu label, mid-face colour, drawing family, natural-lip mid colour, dark
# foundation. Ids 0-3 are the first four tones; their files keep their names (fair has none, deep is
# "_dark"). A tone with a lip colour has its natural lips drawn from the fair lips in that colour
# (every tone's lips share one drawing), chosen so that no lipstick of the menus matches them; the
# skin colours are chosen likewise against the eye, blush, brow and liner shades (the contrast test
# in tests/game/character/ToneContrastTest.cpp holds every pair to its floor).
TONE_TABLE = [
    (0, "", "Fair", "#F8CDB0", "fair", None, False),
    (1, "_medium", "Medium", "#E8B48C", "fair", "#C46D6E", False),
    (2, "_tan", "Tan", "#C98C63", "fair", None, True),
    (3, "_dark", "Deep", "#A56C4B", "deep", "#9F473E", True),
    (4, "_porcelain", "Porcelain", "#FBD8D8", "fair", "#E28D8E", False),
    (5, "_beige", "Beige", "#F1BBA2", "fair", "#D57F7A", False),
    (6, "_golden", "Golden", "#DB9E77", "fair", "#C27D61", False),
    (7, "_caramel", "Caramel", "#B87353", "deep", "#A84F60", True),
    (8, "_chestnut", "Chestnut", "#8C5A37", "deep", "#873A43", True),
    (9, "_espresso", "Espresso", "#6C4929", "deep", "#74393A", True),
    (10, "_cocoa", "Cocoa", "#583B22", "deep", "#6A3238", True),
    (11, "_ebony", "Ebony", "#453019", "deep", "#5E2D34", True),
]
MENU_ORDER = [4, 0, 5, 1, 6, 2, 7, 3, 8, 9, 10, 11]  # lightest to darkest


def rgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]


def hexc(c):
    return "#" + "".join(f"{max(0, min(255, round(v))):02X}" for v in c)


def mapper(base_mid, target_mid):
    """Moves base_mid to target_mid and every other colour of the family in proportion."""
    b, t = rgb(base_mid), rgb(target_mid)
    lighter = sum(t) > sum(b)

    def move(h):
        c = rgb(h)
        if lighter:  # scale the distance to white, so highlights stay below white
            return hexc([255 - (255 - v) * (255 - tv) / max(1, 255 - bv) for v, bv, tv in zip(c, b, t)])
        return hexc([v * tv / max(1, bv) for v, bv, tv in zip(c, b, t)])
    return move


def recolour(text, colours):
    return re.sub(r"#[0-9A-Fa-f]{6}", lambda m: colours.get(m.group(0).upper(), m.group(0)), text)


def write(path, text):
    path.write_text(text)
    print(path.relative_to(ROOT))


def tone_colours(family, mid):
    move = mapper(FAMILY_MID[family], mid)
    return {c: move(c) for c in (FAIR_SKIN if family == "fair" else DEEP_SKIN)}


def named(text, label):
    return text.replace("light tone", f"{label.lower()} tone").replace("dark tone", f"{label.lower()} tone")


def face_parts():
    for part in ("skin", "neck", "ears", "lips"):
        light = (ART / f"{part}.svg").read_text()
        for i, name in enumerate(NAMES):
            text = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: TONES.get(m.group(0).upper(), (m.group(0),) * 2)[i], light)
            write(ART / f"{part}_{name}.svg", text.replace("light tone", f"{name} tone"))
    neck = (ART / "neck.svg").read_text()
    write(ART / "neck_dark.svg", recolour(neck, DARK_NECK).replace("light tone", "dark tone"))
    for tid, suffix, label, mid, family, lip_mid, _ in TONE_TABLE:
        parts = ("skin", "neck", "ears") if tid >= 4 else ()
        colours = tone_colours(family, mid)
        for part in parts:
            base = "" if family == "fair" else "_dark"
            text = recolour((ART / f"{part}{base}.svg").read_text(), colours)
            write(ART / f"{part}{suffix}.svg", named(text, label))
        if lip_mid:
            move = mapper(FAMILY_LIP_MID["fair"], lip_mid)
            text = recolour((ART / "lips.svg").read_text(), {c: move(c) for c in FAIR_LIPS})
            write(ART / f"lips{suffix}.svg", named(text, label))


def limb_colours(tid):
    """The date rig's limbs take the colours of the tone's neck (the limbs are drawn in fair)."""
    _, suffix, label, mid, family, lip_mid, _ = TONE_TABLE[tid]
    if tid == 0:
        return {}
    if tid in (1, 2):
        return {"#F6C9AB": TONES["#F6C9AB"][tid - 1], "#EDB48F": TONES["#EDB390"][tid - 1],
                "#F2BE9C": TONES["#F8CDB0"][tid - 1]}
    move = mapper(FAMILY_MID["fair"], mid)
    return {c: move(c) for c in ("#F6C9AB", "#EDB48F", "#F2BE9C")}


def limb_art():
    for tid, suffix, label, *_ in TONE_TABLE:
        if tid == 0:
            continue
        for part in ("arm", "leg"):
            text = recolour((DATE_ART / f"{part}.svg").read_text(), limb_colours(tid))
            write(DATE_ART / f"{part}{suffix}.svg", text.replace("light skin", f"{label.lower()} skin"))


# ---- content --------------------------------------------------------------------------------------

def splice(path, name, new_obj, indent):
    """Replaces the object named `name` in a template's text, leaving the rest of the file as it is."""
    text = path.read_text()
    key = f'"name": "{name}"'
    at = text.index(key)
    start = text.rindex("{", 0, at)
    depth, i, in_str = 0, start, False
    while True:
        ch = text[i]
        if in_str:
            if ch == "\\":
                i += 1
            elif ch == '"':
                in_str = False
        elif ch == '"':
            in_str = True
        elif ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                break
        i += 1
    body = json.dumps(new_obj, indent=1, ensure_ascii=False).replace("\n", "\n" + " " * indent)
    path.write_text(text[:start] + body + text[i + 1:])
    print(path.relative_to(ROOT))


def sprite(name, sprite_path, pos, order):
    return {"name": name, "position": [0.0, pos, 0],
            "components": [{"type": "SpriteRenderer", "sprite": sprite_path, "sortingOrder": order}]}


def skin_slot():
    ids = [t[0] for t in TONE_TABLE]
    tones = []
    for tid, suffix, *_ in TONE_TABLE:
        tone = {"name": f"Tone_{tid}", "components": [{"type": "CharItem_Info", "ID": tid}],
                "children": [sprite("Neck", f"art/character/neck{suffix}.svg", -5.78, 12),
                             sprite("Ears", f"art/character/ears{suffix}.svg", -0.28, 14),
                             sprite("Skin", f"art/character/skin{suffix}.svg", 0.0, 16),
                             sprite("Lips", f"art/character/lips{suffix}.svg", -2.11, 52)]}
        if tid != 0:
            tone["active"] = False
        tones.append(tone)
    return {"name": "SkinTones",
            "components": [{"type": "CharacterItems_InfoHolder", "characterItems": "Skin_NoMakeUp",
                            "collection": [{"ref": f"SkinTones/Tone_{i}"} for i in ids],
                            "Dic_Collection": {str(i): {"ref": f"SkinTones/Tone_{i}"} for i in ids},
                            "LastSelected": {"ref": "SkinTones/Tone_0"}}],
            "children": tones}


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, radius=None, sprite_path=None, raycast=False):
    out = {"type": "Image", "raycastTarget": raycast}
    if sprite_path:
        out["sprite"] = sprite_path
    else:
        out["color"] = color
    if radius is not None:
        out["cornerRadius"] = radius
    return out


def ui(name, *components, children=None, active=True):
    out = {"name": name, "components": list(components)}
    if children:
        out["children"] = children
    if not active:
        out["active"] = False
    return out


MENU_COLUMNS, CELL_W, CELL_H = 6, 100, 150


def tone_button(tid, label, colour, slot):
    col, row = slot % MENU_COLUMNS, slot // MENU_COLUMNS
    x = (col - (MENU_COLUMNS - 1) / 2) * CELL_W
    y = 75 - row * CELL_H
    path = f"ToneMenu/Panel/Tones/Tone_{tid}"
    return ui(f"Tone_{tid}", rect((x, y), (CELL_W, CELL_H - 6)), image("#FFFFFF00", raycast=True),
              {"type": "SkinSelection_Button", "ID": tid, "Selected_Obj": {"ref": f"{path}/Ring"},
               "Tick": {"ref": f"{path}/Tick"}, "UnSelcted_Obj": {"ref": f"{path}/Rim"}},
              children=[ui("Ring", rect((0, 16), (90, 90)), image("#FF5C9A", 45), active=False),
                        ui("Rim", rect((0, 16), (82, 82)), image("#FFFFFF", 41)),
                        ui("Swatch", rect((0, 16), (74, 74)), image(colour, 37)),
                        ui("Shine", rect((-13, 32), (20, 12)), image("#FFFFFF59", 6)),
                        ui("Tick", rect((30, 48), (34, 34)), image(None, sprite_path="art/ui/step_done.svg"),
                           active=False),
                        ui("Label", rect((0, -50), (CELL_W, 30)),
                           {"type": "Text", "text": label, "fontSize": 17, "color": "#4A2545",
                            "alignment": "MiddleCenter", "raycastTarget": False, "fontStyle": "Bold"})])


def tone_menu_content():
    path = TEMPLATES / "character_card.json"
    card = json.loads(path.read_text())
    by_id = {t[0]: t for t in TONE_TABLE}
    swatch = {t[0]: t[3] for t in TONE_TABLE}

    def find(o, name):
        if o.get("name") == name:
            return o
        for ch in o.get("children", []):
            r = find(ch, name)
            if r:
                return r
        return None

    tones = find(card, "Tones")
    tones["components"] = [rect((0, -10), (MENU_COLUMNS * CELL_W, 2 * CELL_H))]
    tones["children"] = [tone_button(tid, by_id[tid][2], swatch[tid], slot) for slot, tid in enumerate(MENU_ORDER)]
    menu = find(card, "ToneMenu")
    for comp in menu["components"]:
        if comp["type"] == "UI_SkinToneSelection":
            comp["AllTones"] = [{"ref": f"ToneMenu/Panel/Tones/Tone_{tid}", "type": "SkinSelection_Button"}
                                for tid in MENU_ORDER]
    button = find(card, "ClientCardButton")
    for comp in button["components"]:
        if comp["type"] == "UI_CharacterCard":
            comp["ToneColors"] = [swatch[t[0]] for t in TONE_TABLE]
    # The card grows to hold two rows of swatches.
    layout = {"CardShadow": ((0, -8), (640, 560)), "Card": ((0, 0), (640, 560)), "Title": ((0, 226), (560, 60)),
              "Body": ((0, 178), (560, 40)), "ToneOkButton": ((0, -206), None)}
    for name, (pos, size) in layout.items():
        node = find(card, name)
        for comp in node["components"]:
            if comp["type"] == "RectTransform":
                comp["anchoredPosition"] = list(pos)
                if size:
                    comp["sizeDelta"] = list(size)
    path.write_text(json.dumps(card, indent=1, ensure_ascii=False) + "\n")
    print(path.relative_to(ROOT))


def lab(hex_colour):
    """CIE L*a*b* (D65) of an sRGB colour: near in Lab is near to the eye."""
    rgb = [int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    r, g, b = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
    xyz = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b, \
          (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = [v ** (1 / 3) if v > 0.008856 else 7.787 * v + 16 / 116 for v in xyz]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def starting_foundation_shade(tone):
    """The free shade (no lock, or new) of the tone's foundation menu closest to its skin."""
    menu = json.loads((TEMPLATES / "menus" / ("foundation_dark.json" if tone[6] else "foundation_light.json")).read_text())
    holder = next(c for c in menu["components"] if c["type"] == "UI_ItemsInfoHolder")
    free = [e for e in holder["collection"] if e.get("itemUnlockedStatus", "Unlocked") in ("Unlocked", "New")]
    skin = lab(tone[3])
    return min(free, key=lambda e: sum((a - b) ** 2 for a, b in zip(lab(e["ColorToon"]), skin)))["item_ID"]


def clients_content():
    path = TEMPLATES / "characters.json"
    text = path.read_text()
    dark = ", ".join(str(t[0]) for t in TONE_TABLE if t[6])
    text = re.sub(r'"DarkTones": \[[^\]]*\]', f'"DarkTones": [{dark}]', text)
    text = re.sub(r'"ToneCount": \d+', f'"ToneCount": {len(TONE_TABLE)}', text)
    shades = ", ".join(str(starting_foundation_shade(t)) for t in sorted(TONE_TABLE))
    if '"ToneFoundationShade"' in text:
        text = re.sub(r'"ToneFoundationShade": \[[^\]]*\]', f'"ToneFoundationShade": [{shades}]', text)
    else:
        text = re.sub(r'("ToneCount": \d+)', f'\\1,\n   "ToneFoundationShade": [{shades}]', text)
    path.write_text(text)
    print(path.relative_to(ROOT))


def date_rig_content():
    path = TEMPLATES / "date_scene.json"
    scene = json.loads(path.read_text())
    rig = next(ch for ch in scene["children"] if ch["name"] == "Rig")
    full = next(ch for ch in rig["children"] if ch["name"] == "FullChar")
    # One entry per tone number in both lists: a tone's limbs are the same whichever foundation
    # family it takes, and the changer picks the list by that family.
    # The hands are drawn with the arms and the body is the face template's own neck and top, so
    # only the arms and legs change.
    tones = [{"L_Arm": f"art/date/arm{t[1]}.svg", "R_Arm": f"art/date/arm{t[1]}.svg",
              "L_Leg": f"art/date/leg{t[1]}.svg", "R_Leg": f"art/date/leg{t[1]}.svg"} for t in TONE_TABLE]
    changer = {"type": "FullBodyChar_ToneChanger",
               "L_Arm": {"ref": "Rig/FullChar/ArmL/Art", "type": "SpriteRenderer"},
               "R_Arm": {"ref": "Rig/FullChar/ArmR/Art", "type": "SpriteRenderer"},
               "L_Leg": {"ref": "Rig/FullChar/LegL/Art", "type": "SpriteRenderer"},
               "R_Leg": {"ref": "Rig/FullChar/LegR/Art", "type": "SpriteRenderer"},
               "Light_Tones": tones, "Dark_Tones": tones}
    full["components"] = [c for c in full["components"] if c["type"] != "FullBodyChar_ToneChanger"] + [changer]
    for comp in rig["components"]:
        if comp["type"] == "Character_goto_Data":
            comp["_FullBodyChar_ToneChanger"] = {"ref": "Rig/FullChar", "type": "FullBodyChar_ToneChanger"}
    path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    print(path.relative_to(ROOT))


# The scripted session of every tone (tests/scenarios/SkinTonesTest.cpp runs it): a new player
# opens the tone menu from the client card, picks a tone, starts the first level and photographs
# the face, goes home and picks the next, lightest to darkest.
SESSION = ROOT / "tests" / "data" / "scripts" / "skin_tones.json"
NEW_PLAYER = [{"wait": 2.0}, {"press": "Accept_Btn"}, {"wait": 0.5}, {"press": "AcceptButton"}, {"wait": 0.1},
              {"press": "ConsentAcceptButton"}, {"wait": 4.5}, {"expect": {"active": "WelcomePanel"}},
              {"tap": [360, 660]}, {"type": "Mia"}, {"wait": 0.2}, {"press": "OkButton"}, {"wait": 0.5},
              {"expect": {"active": "BonusCashOnly"}}, {"press": "BonusCashOnly"}, {"wait": 2.0}]


def session():
    steps = list(NEW_PLAYER)
    for n, tid in enumerate(MENU_ORDER):
        steps += [{"press": "ClientCardButton"}, {"wait": 0.4}, {"expect": {"active": "Tones"}},
                  {"press": f"Tone_{tid}"}, {"wait": 0.2}]
        if n == len(MENU_ORDER) - 1:
            steps.append({"screenshot": "tone_menu.png"})
        steps += [{"press": "ToneOkButton"}, {"wait": 0.3}, {"expect": {"inactive": "Tones"}},
                  {"screenshot": f"tone_{tid}_card.png"}, {"press": "StartButton"}, {"wait": 3.0},
                  {"screenshot": f"tone_{tid}.png"}, {"press": "ExitButton"}, {"wait": 0.3}, {"press": "YesButton"},
                  {"wait": 3.0}, {"expect": {"active": "StartButton"}}]
    SESSION.write_text("[\n" + ",\n".join(json.dumps(step) for step in steps) + "\n]\n")
    print(SESSION.relative_to(ROOT))


def main():
    face_parts()
    limb_art()
    splice(TEMPLATES / "character.json", "SkinTones", skin_slot(), 2)
    tone_menu_content()
    clients_content()
    date_rig_content()
    session()


if __name__ == "__main__":
    main()
