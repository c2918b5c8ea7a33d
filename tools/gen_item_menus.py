#!/usr/bin/env python3
"""Writes the item menu's content: the menu template, one template per sub-menu, the day table and
the menu art (tags, selection ring, previews, lens art). Run from the repository root:

    python3 tools/gen_item_menus.py

Edit the tables below and run it again; the written files are the content the game reads.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")
ART = os.path.join(ROOT, "assets", "art")

PLUM = "#4A2545"
PINK = "#FF5C9A"
LILAC = "#B39DDB"
MINT = "#4DD0A8"

# ---- the menus -------------------------------------------------------------------------------------
# Each entry: (name shown, colour or picture, lock). Lock: None, ("New",), ("Ad",), ("Try", day),
# ("Only",). Entry 0 of the first level's shade menus is the shade the zone is drawn with, so the
# first press (made as the menu slides in) keeps the look the player already sees.

FOUNDATION_LIGHT = [
    ("Ivory", "#F5C0A0", None), ("Porcelain", "#F8DCCB", None), ("Sand", "#EDC69C", None),
    ("Beige", "#DBB58E", ("New",)), ("Honey", "#DCA877", ("Ad",)), ("Warm Tan", "#CB8E64", ("Try", 4)),
    ("Rose Beige", "#EDB5A8", None),
]
FOUNDATION_DARK = [
    ("Caramel", "#B07650", None), ("Toffee", "#9C6442", None), ("Chestnut", "#8A4F36", None),
    ("Cocoa", "#7A4A2E", ("New",)), ("Espresso", "#683E26", ("Ad",)), ("Ebony", "#573420", ("Try", 4)),
    # the deepest skin tones take shades darker than Ebony
    ("Mahogany", "#4C2A1E", None), ("Onyx", "#3A2218", None),
]
BLUSH = [
    ("Rose", "#F27A98", None), ("Peach", "#F5A184", None), ("Coral", "#F0806A", None),
    ("Berry", "#D2557E", ("New",)), ("Mauve", "#C98AA0", None), ("Plum", "#A85C8E", ("Ad",)),
    ("Candy", "#FF7FB0", ("Try", 3)),
]
EYESHADOW = [
    ("Lilac", "#B07FD4", None), ("Gold", "#D9B25A", None), ("Bronze", "#B07A4A", None),
    ("Ocean", "#4F8FD8", None), ("Jade", "#4FB08A", ("New",)), ("Rose Gold", "#E29A8A", None),
    ("Smoky Plum", "#6E4A7A", ("Ad",)), ("Teal", "#2FA0A8", ("Try", 3)),
]
LIPSTICK = [
    ("Raspberry", "#D23A62", None), ("Nude", "#C98A7A", None), ("Coral", "#F0644F", None),
    ("Classic Red", "#C8202E", None), ("Pink", "#F06A9A", ("New",)), ("Plum", "#8E2F5A", None),
    ("Berry", "#A8284E", ("Ad",)), ("Mocha", "#8A5040", ("Try", 3)), ("Peach", "#F2907A", None),
]
EYESHADOW_GRADIENTS = [
    ("Sunset", ["#F5A184", "#D2557E"], None), ("Galaxy", ["#6E4A7A", "#4F8FD8"], None),
    ("Meadow", ["#D9E86A", "#4FB08A"], None), ("Candy", ["#FF7FB0", "#B07FD4"], ("Ad",)),
]
LIP_GRADIENTS = [
    ("Ombre Red", ["#F0644F", "#8E2F5A"], None), ("Peach Fade", ["#F2907A", "#D23A62"], None),
    ("Berry Glow", ["#F06A9A", "#A8284E"], ("Ad",)), ("Plum Dusk", ["#C98AA0", "#6E4A7A"], None),
]
GLITTER = [("Stardust", "#F4D28A", None), ("Rose Spark", "#F7A8C4", None), ("Ice", "#BFE4F7", None),
           ("Violet Dust", "#C9A8F0", ("Ad",))]

# Lenses: (name, three iris stops, lock, image-host picture or None). Entry 0 is the eye's own colour.
LENSES = [
    ("Natural", ("#C08552", "#8A5532", "#4E2E1F"), None, None),
    ("Hazel", ("#D4AE58", "#8C7A3A", "#4A3F1E"), None, None),
    ("Ocean", ("#7FD0F4", "#2F7FC2", "#1B3F78"), None, None),
    ("Emerald", ("#7AE0A4", "#2E9E62", "#175A38"), ("Ad",), None),
    ("Violet", ("#D0A8F4", "#8A55C8", "#4A2A78"), ("Try", 5), None),
    ("Grey Mist", ("#D4DCE2", "#8A98A6", "#4A5562"), ("Only",), None),
    ("Frost", ("#EAF8FF", "#9CCFEA", "#4E86A8"), ("New",), "Lenses/lens_frost.png"),
    ("Aurora", ("#A8F4DC", "#6AA8F0", "#7A4AC8"), ("Ad",), "Lenses/lens_aurora.png"),
]
# Menus whose items arrive with later levels: the pictures and lock tags are here already.
LASHES = [("Natural", None), ("Doll", None), ("Wispy", ("Ad",)), ("Dramatic", ("New",))]
HAIR = [("Bob", "#5A3426"), ("Waves", "#8A5A3A"), ("Bun", "#2E1A1E"), ("Ponytail", "#C8904A"),
        ("Braid", "#6E3A2A"), ("Pixie", "#A8284E"), ("Curls", "#3A2A4A")]
EARRINGS = [("Pearl Drop", "#F4EEE4"), ("Gold Hoop", "#E0B84A"), ("Star Stud", "#F7D870"), ("Ruby", "#C8202E")]
NECKLACES = [("Pearls", "#F4EEE4"), ("Gold Chain", "#E0B84A"), ("Heart", "#F06A9A"), ("Emerald", "#2E9E62")]
CLOTHES = [(n, c) for n, c in [
    ("Pink Dress", "#F7A8C4"), ("Lilac Dress", "#C9A8F0"), ("Mint Dress", "#9CE8D0"), ("Sun Dress", "#F7D870"),
    ("Red Gown", "#C8202E"), ("Navy Suit", "#2F3F78"), ("Denim", "#4F7FB8"), ("Floral", "#F5A184"),
    ("Party Sparkle", "#D9B25A"), ("Cream Knit", "#F4EEE4"), ("Plum Wrap", "#8E2F5A"), ("Sky Blouse", "#BFE4F7"),
    ("Coral Top", "#F0806A"), ("Olive Jacket", "#7A8A4A"), ("Black Tie", "#2E1A1E"), ("Peach Tunic", "#F2B89A"),
    ("Teal Robe", "#2FA0A8"), ("Lemon Skirt", "#F4E27A"), ("Gala White", "#FFFFFF"), ("Berry Coat", "#A8284E")]]

# The day table: day -> lens, hair, earring and necklace offers (1-2 a day) and the day's tool.
TOOLS = ["None", "EyeShadows", "LipSticks", "BlushBrush", "HairsStyle", "Neckless"]


def day_offers(day):
    kinds = [("Prem_unlockableItems_Lenses", "EyeLenses", len(LENSES)),
             ("Prem_unlockableItems_Hairs", "HairStyle", len(HAIR)),
             ("Prem_unlockableItems_EarRings", "EarRings", len(EARRINGS)),
             ("Prem_unlockableItems_Necklesses", "Neckless", len(NECKLACES))]
    first = kinds[(day - 1) % 4]
    offers = {first[0]: [{"itemType": first[1], "itemID": 1 + (day * 3) % (first[2] - 1)}]}
    if day % 2 == 0:
        second = kinds[(day + 1) % 4]
        offers.setdefault(second[0], []).append({"itemType": second[1], "itemID": 1 + (day * 5) % (second[2] - 1)})
    return offers


# ---- helpers ---------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def stretch():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def centred(pos, size):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, size)


def text(value, size, color, bold=False, align="MiddleCenter"):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Overflow"}
    if bold:
        t["fontStyle"] = "Bold"
    return t


def lock_fields(lock):
    if lock is None:
        return {}
    kind = lock[0]
    status = {"New": "New", "Ad": "Ad_Unlock", "Try": "TryOnce_Ad_DaySpecif", "Only": "OnlyOn_AdUnlock"}[kind]
    f = {"HaveUnlockAbleFeatures": True, "itemUnlockedStatus": status}
    if kind == "Try":
        f["UnlockDay"] = lock[1]
        f["UnlockOnDay"] = lock[1]
    return f


def button(prefix, button_type, entry_id, slot, label, swatch, lock, offered=False):
    """One button: a white card with the picture, the name under it, the selection ring and tags.
    swatch: {"color": ...} for a shade, {"sprite": ...} for a picture."""
    p = prefix
    comp = {"type": button_type, "ID": entry_id, "characterItems": slot,
            "Anim_Root": {"ref": p + "/Root"},
            "SelectedImage": {"ref": p + "/Root/Selected", "type": "Image"},
            "image": {"ref": p + "/Root/Picture", "type": "Image"},
            "New_Tag": {"ref": p + "/Root/" + p + "_NewTag"},
            "Try_Tag": {"ref": p + "/Root/" + p + "_TryTag"},
            "UnlockOnAd_Tag": {"ref": p + "/Root/" + p + "_AdTag"},
            "DayText": {"ref": p + "/Root/" + p + "_TryTag/Day", "type": "Text"}}
    comp.update(lock_fields(lock))
    if offered:
        # The day's offers mark entries of this menu New; only buttons with lock features show tags.
        comp["HaveUnlockAbleFeatures"] = True
    picture = {"type": "Image", "raycastTarget": False}
    if "color" in swatch:
        picture.update({"color": swatch["color"], "cornerRadius": 38})
    else:
        picture.update({"sprite": swatch["sprite"], "preserveAspect": True})
    tag_new = {"name": p + "_NewTag", "active": False,
               "components": [rect([1, 1], [1, 1], [1, 1], [6, 8], [62, 28]),
                              {"type": "Image", "raycastTarget": False, "color": MINT, "cornerRadius": 14}],
               "children": [{"name": "Label", "components": [stretch(), text("New", 17, "#FFFFFF", True)]}]}
    tag_try = {"name": p + "_TryTag", "active": False,
               "components": [rect([1, 1], [1, 1], [1, 1], [6, 8], [76, 28]),
                              {"type": "Image", "raycastTarget": False, "color": LILAC, "cornerRadius": 14}],
               "children": [{"name": "Day", "components": [stretch(), text("Day 1", 17, "#FFFFFF", True)]}]}
    tag_ad = {"name": p + "_AdTag", "active": False,
              "components": [rect([1, 1], [1, 1], [1, 1], [8, 10], [44, 44]),
                             {"type": "Image", "raycastTarget": False, "color": PINK, "cornerRadius": 22}],
              "children": [{"name": "Icon", "components": [centred([0, 0], [26, 26]),
                                                         {"type": "Image", "raycastTarget": False,
                                                          "sprite": "art/ui/icon_video.svg"}]}]}
    return {
        "name": p,
        "components": [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [132, 160]), comp],
        "children": [{
            "name": "Root",
            "components": [stretch()],
            "children": [
                {"name": "Shadow", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, -4], [0, 0]),
                                                  {"type": "Image", "raycastTarget": False, "color": "#E0437F22",
                                                   "cornerRadius": 28}]},
                {"name": "Card", "components": [stretch(), {"type": "Image", "raycastTarget": True,
                                                            "color": "#FFFFFFF0", "cornerRadius": 28}]},
                {"name": "Picture", "components": [centred([0, 16], [84, 84]), picture]},
                {"name": "Selected", "active": False,
                 "components": [stretch(), {"type": "Image", "raycastTarget": False,
                                            "sprite": "art/menus/selected_frame.svg"}]},
                {"name": "Name", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 10], [-8, 30]),
                                                text(label, 17, PLUM, True)]},
                tag_new, tag_try, tag_ad,
            ],
        }],
    }


def entry(prefix, entry_id, button_type, lock, color=None, sprite=None, gradient=None, preview=None):
    e = {"ItemSelection_Button": {"ref": prefix, "type": button_type}, "item_ID": entry_id,
         "_item_SortingIndex_ID": entry_id}
    if color:
        e["ColorToon"] = color
    if sprite:
        e["PreviewSprite"] = sprite
    if gradient:
        e["gradient"] = gradient
        e["GradientAngle"] = 90
    if lock is not None:
        e["itemUnlockedStatus"] = lock_fields(lock)["itemUnlockedStatus"]
        if lock[0] == "Try":
            e["UnlockDay"] = lock[1]
    if preview:
        e["PreviewImage"] = preview
    return e


def submenu(name, item_type, slot, view, buttons, entries, keep_last_pick=False):
    return {
        "name": name,
        "components": [
            rect([0, 0], [0, 1], [0, 0.5], [0, 0], [200, 0]),
            {"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": "LowerLeft",
             "padding": {"left": 26, "right": 26, "top": 0, "bottom": 30}},
            {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
            {"type": "UI_ItemsInfoHolder", "itemType": item_type, "characterItems": slot, "ViewType": view,
             "collection": entries, "KeepLastPick": keep_last_pick},
        ],
        "children": buttons,
    }


def gradient_json(colors):
    n = len(colors)
    return {"colorKeys": [{"color": c, "time": (i / (n - 1) if n > 1 else 0)} for i, c in enumerate(colors)],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 1}]}


def shade_menu(name, item_type, button_type, prefix, shades, keep=False, slot="None"):
    buttons, entries = [], []
    for i, (label, color, lock) in enumerate(shades):
        p = f"{prefix}_{i}"
        buttons.append(button(p, button_type, i, slot, label, {"color": color}, lock))
        entries.append(entry(p, i, button_type, lock, color=color))
    return submenu(name, item_type, slot, "ColorToon", buttons, entries, keep)


def gradient_menu(name, item_type, prefix, grads, keep=False):
    buttons, entries = [], []
    for i, (label, colors, lock) in enumerate(grads):
        p = f"{prefix}_{i}"
        sprite = f"art/menus/{prefix.lower()}_{i}.svg"
        write_svg(sprite, gradient_svg(colors))
        buttons.append(button(p, "LipStick_GradientShades_Button", i, "None", label, {"sprite": sprite}, lock))
        entries.append(entry(p, i, "LipStick_GradientShades_Button", lock, gradient=gradient_json(colors)))
    return submenu(name, item_type, "None", "Gradient", buttons, entries, keep)


OFFER_KINDS = {"EyeLenses", "HairStyle", "EarRings", "Neckless"}


def picture_menu(name, item_type, button_type, prefix, slot, items, art_fn, locks=None):
    buttons, entries = [], []
    for i, item in enumerate(items):
        label = item[0]
        lock = (locks or {}).get(i)
        sprite = f"art/menus/{prefix.lower()}_{i}.svg"
        write_svg(sprite, art_fn(i, *item[1:]))
        p = f"{prefix}_{i}"
        buttons.append(button(p, button_type, i, slot, label, {"sprite": sprite}, lock, item_type in OFFER_KINDS))
        entries.append(entry(p, i, button_type, lock, sprite=sprite))
    return submenu(name, item_type, slot, "Sprite", buttons, entries)


# ---- art -------------------------------------------------------------------------------------------

def write_svg(asset_path, body):
    path = os.path.join(ROOT, "assets", asset_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(body)


def gradient_svg(colors):
    stops = "".join(f'<stop offset="{i / (len(colors) - 1):.2f}" stop-color="{c}"/>' for i, c in enumerate(colors))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient></defs>\n'
            f'  <rect x="2" y="2" width="80" height="80" rx="38" fill="url(#g)"/>\n</svg>\n')


def glitter_svg(i, color):
    dots = "".join(f'<circle cx="{(j * 37) % 76 + 4}" cy="{(j * 53) % 76 + 4}" r="{1.5 + (j % 3)}" fill="#FFFFFF" '
                   f'opacity="{0.5 + 0.1 * (j % 5):.1f}"/>' for j in range(26))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <rect x="2" y="2" width="80" height="80" rx="38" fill="{color}"/>\n  {dots}\n</svg>\n')


def lens_preview_svg(stops):
    a, b, c = stops
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <defs><radialGradient id="i" cx="42" cy="46" r="38" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="0.6" stop-color="{b}"/><stop offset="1" stop-color="{c}"/>'
            f'</radialGradient></defs>\n'
            f'  <circle cx="42" cy="42" r="38" fill="url(#i)"/>\n'
            f'  <circle cx="42" cy="44" r="14" fill="#2A1812"/>\n'
            f'  <circle cx="54" cy="30" r="7" fill="#FFFFFF"/>\n  <circle cx="34" cy="54" r="3" fill="#FFFFFF" opacity="0.9"/>\n'
            f'</svg>\n')


def lashes_svg(i):
    n = 3 + i * 2
    lashes = "".join(
        f'<path d="M{14 + k * (56 / (n - 1)):.1f} 50 q{-2 - i} {-14 - 3 * i} {-8 - i} {-20 - 4 * i}" stroke="#2E1A1E" '
        f'stroke-width="{2 + i * 0.5}" fill="none" stroke-linecap="round"/>' for k in range(n))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <path d="M10 52 C26 66 58 66 74 52" stroke="#2E1A1E" stroke-width="4" fill="none" stroke-linecap="round"/>\n'
            f'  {lashes}\n</svg>\n')


HAIR_SHAPES = [
    'M14 52 C10 20 74 20 70 52 L70 66 L56 66 L56 44 C50 36 34 36 28 44 L28 66 L14 66 Z',
    'M12 60 C6 18 78 18 72 60 C76 70 66 78 62 70 C64 56 60 42 42 40 C24 42 20 56 22 70 C18 78 8 70 12 60 Z',
    'M42 8 C56 8 60 20 52 26 C70 30 72 50 66 62 L56 62 C58 46 52 38 42 38 C32 38 26 46 28 62 L18 62 C12 50 14 30 32 26 C24 20 28 8 42 8 Z',
    'M16 56 C12 22 72 22 68 52 C76 58 80 72 72 80 C70 70 66 64 62 62 C60 48 54 40 42 40 C28 40 22 50 24 62 Z',
    'M16 54 C12 22 72 22 68 54 L62 58 C60 46 54 40 42 40 C30 40 24 46 22 58 Z M36 60 h12 v20 h-12 Z',
    'M18 48 C16 22 68 18 68 44 C60 34 48 38 40 32 C34 40 24 40 18 48 Z',
    'M14 58 C4 30 22 12 42 14 C62 12 80 30 70 58 C76 62 72 72 64 68 C66 54 60 42 42 40 C24 42 18 54 20 68 C12 72 8 62 14 58 Z',
]


def hair_svg(i, color):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <ellipse cx="42" cy="50" rx="20" ry="22" fill="#F7D2BC"/>\n'
            f'  <path d="{HAIR_SHAPES[i % len(HAIR_SHAPES)]}" fill="{color}"/>\n</svg>\n')


def earring_svg(i, color):
    shapes = [f'<circle cx="42" cy="52" r="14" fill="{color}" stroke="#D8CFC0" stroke-width="2"/>',
              f'<circle cx="42" cy="48" r="22" fill="none" stroke="{color}" stroke-width="7"/>',
              f'<path d="M42 24 L48 40 L66 40 L52 50 L58 68 L42 57 L26 68 L32 50 L18 40 L36 40 Z" fill="{color}"/>',
              f'<path d="M42 30 L58 48 L42 72 L26 48 Z" fill="{color}"/><path d="M42 30 L50 48 L42 72 Z" fill="#FFFFFF" opacity="0.3"/>']
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <circle cx="42" cy="16" r="5" fill="#E0B84A"/><path d="M42 20 v8" stroke="#E0B84A" stroke-width="3"/>\n'
            f'  {shapes[i % 4]}\n</svg>\n')


def necklace_svg(i, color):
    beads = "".join(f'<circle cx="{42 + 30 * __import__("math").cos(a / 10 * 3.1416):.1f}" '
                    f'cy="{24 + 30 * __import__("math").sin(a / 10 * 3.1416):.1f}" r="5" fill="{color}"/>'
                    for a in range(1, 10)) if i == 0 else \
        f'<path d="M12 24 C16 60 68 60 72 24" stroke="{color}" stroke-width="5" fill="none"/>'
    pendant = ["", f'<circle cx="42" cy="58" r="7" fill="{color}"/>',
               f'<path d="M42 70 C28 60 30 48 38 50 C40 50 42 52 42 54 C42 52 44 50 46 50 C54 48 56 60 42 70 Z" fill="{color}"/>',
               f'<path d="M42 50 L52 60 L42 74 L32 60 Z" fill="{color}"/>'][i % 4]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  {beads}\n  {pendant}\n</svg>\n')


def dress_svg(i, color):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            f'  <path d="M32 8 L38 8 C38 16 46 16 46 8 L52 8 L56 26 L50 32 L66 76 L18 76 L34 32 L28 26 Z" fill="{color}" '
            f'stroke="#4A254533" stroke-width="2"/>\n'
            f'  <path d="M34 32 L50 32" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>\n</svg>\n')


def lens_eye_svg(eye_file, stops):
    """The open eye with another iris: drawn over the eye as the lens."""
    with open(os.path.join(ART, "character", eye_file)) as f:
        svg = f.read()
    for old, new in zip(("#C08552", "#8A5532", "#4E2E1F"), stops):
        svg = svg.replace(old, new)
    return svg.replace("<!--", "<!-- a lens over", 1)


# ---- write -----------------------------------------------------------------------------------------

def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(os.path.join(TEMPLATES, "menus"), exist_ok=True)
    write_svg("art/menus/selected_frame.svg",
              '<svg xmlns="http://www.w3.org/2000/svg" width="132" height="160" viewBox="0 0 132 160">\n'
              f'  <rect x="3" y="3" width="126" height="154" rx="26" fill="none" stroke="{PINK}" stroke-width="6"/>\n</svg>\n')

    menus = {}
    menus["foundation_light"] = shade_menu("SkinFoundation_Light", "SkinFoundation_Light", "Founation_ColorTone_Button",
                                           "FoundationLight", FOUNDATION_LIGHT, slot="Skin_WithMakeUP")
    menus["foundation_dark"] = shade_menu("SkinFoundation_Dark", "SkinFoundation_Dark", "Founation_ColorTone_Button",
                                          "FoundationDark", FOUNDATION_DARK, slot="Skin_WithMakeUP")
    menus["blush"] = shade_menu("BlushOnColor_Shades", "BlushOnColor_Shades", "EyeBrows_ColorShaders_Button", "Blush",
                                BLUSH, keep=True)
    menus["eyeshadow"] = shade_menu("EyeColor_Shades", "EyeColor_Shades", "Eye_ColorShaders_Button", "EyeShadow",
                                    EYESHADOW, keep=True)
    menus["eyeshadow_gradients"] = gradient_menu("EyeColor_Gradient", "EyeColor_Gradient", "EyeGradient",
                                                 EYESHADOW_GRADIENTS, keep=True)
    menus["lipstick"] = shade_menu("LipStick_Shades", "LipStick_Shades", "LipStick_Shades_Button", "Lipstick",
                                   LIPSTICK, keep=True)
    menus["lipstick_gradients"] = gradient_menu("LipStick_GradientColorShades", "LipStick_GradientColorShades",
                                                "LipGradient", LIP_GRADIENTS, keep=True)
    menus["brow_shades"] = shade_menu("EyeBrowsColor_Shades", "EyeBrowsColor_Shades", "EyeBrows_ColorShaders_Button",
                                      "BrowShade", [("Espresso", "#5A3426", None), ("Soft Brown", "#7A4A32", None),
                                                    ("Taupe", "#8A7060", None), ("Black", "#2E1A1E", None),
                                                    ("Auburn", "#8A3A2A", ("New",)), ("Blonde", "#B08A5A", None)])
    # Glitter: the button's picture is the texture the lips take.
    glitter_items = [(n, c) for n, c, _ in GLITTER]
    menus["glitter"] = picture_menu("LipStick_FairyDust_Shades", "LipStick_FairyDust_Shades",
                                    "LipStick_GlitterTex_Button", "Glitter", "None", glitter_items, glitter_svg,
                                    {3: ("Ad",)})
    menus["eye_glitter"] = picture_menu("EyeColor_Texture", "EyeColor_Texture", "LipStick_GlitterTex_Button",
                                        "EyeGlitter", "None", glitter_items, glitter_svg, {3: ("Ad",)})

    # Lenses: previews shipped for the first six; the seasonal pair comes from the image host, with
    # their shipped menu pictures standing in until (or unless) the download arrives.
    buttons, entries = [], []
    for i, (label, stops, lock, hosted) in enumerate(LENSES):
        sprite = f"art/menus/lens_{i}.svg"
        write_svg(sprite, lens_preview_svg(stops))
        p = f"Lens_{i}"
        buttons.append(button(p, "EyeLenses_Button", i, "EyeLense_L", label, {"sprite": sprite}, lock, True))
        e = entry(p, i, "EyeLenses_Button", lock, sprite=sprite, preview=hosted)
        entries.append(e)
        write_svg(f"art/character/lenses/lens_{i}_left.svg", lens_eye_svg("eye_open_left.svg", stops))
        write_svg(f"art/character/lenses/lens_{i}_right.svg", lens_eye_svg("eye_open_right.svg", stops))
    menus["lenses"] = submenu("EyeLenses", "EyeLenses", "EyeLense_L", "Sprite", buttons, entries)

    menus["lashes"] = picture_menu("EyeLashes", "EyeLashes", "EyeLashses_Button", "Lashes", "EyeLashes",
                                   [(n,) for n, _ in LASHES], lambda i: lashes_svg(i),
                                   {i: l for i, (_, l) in enumerate(LASHES) if l})
    menus["hair"] = picture_menu("HairStyle", "HairStyle", "HairStyle_Button", "Hair", "Hairs", HAIR, hair_svg,
                                 {4: ("Ad",), 5: ("Try", 6), 6: ("Ad",)})
    menus["earrings"] = picture_menu("EarRings", "EarRings", "EarRingStyle_Button", "Earring", "EarRings", EARRINGS,
                                     earring_svg, {2: ("Ad",), 3: ("Try", 8)})
    menus["necklaces"] = picture_menu("Neckless", "Neckless", "EarRingStyle_Button", "Necklace", "Nacklesses",
                                      NECKLACES, necklace_svg, {2: ("Ad",), 3: ("Try", 9)})
    menus["clothes"] = picture_menu("FullBody_Clothes", "FullBody_Clothes", "EarRingStyle_Button", "Dress",
                                    "FullBody_Clothes", CLOTHES, dress_svg,
                                    {i: ("Ad",) for i in (5, 9, 14, 19)} | {18: ("New",), 12: ("Try", 12)})
    # The accessory menu is filled while the game runs, one icon list per accessory kind: it holds
    # only the button its entries copy, hidden.
    accessory_button = button("Accessory", "DynamicButtons", 0, "None", "", {"sprite": "art/accessories/pearl_white.svg"},
                              None)
    accessory_button["active"] = False
    accessories = submenu("DynamicScroolMenu", "DynamicScroolMenu", "None", "Sprite", [accessory_button], [])
    accessories["components"][3]["ButtonAsPrefeb"] = {"ref": "Accessory"}
    menus["accessories"] = accessories
    for key, menu in menus.items():
        menu["active"] = False
        write_json(os.path.join(TEMPLATES, "menus", key + ".json"), menu)

    sub_objects = [{"name": m["name"], "template": f"templates/menus/{k}.json", "active": False}
                   for k, m in menus.items()]
    host = {
        "name": "ItemMenu",
        "components": [stretch(),
                       {"type": "MakeUp_ScrolMenu", "MakeSelectionMenu": {"ref": "Frame"},
                        "_ScrollRect": {"ref": "Frame/Scroll", "type": "ScrollView"}}],
        "children": [{
            "name": "Frame", "active": False,
            "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 300])],
            "children": [
                {"name": "Shadow", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 4], [0, 0]),
                                                  {"type": "Image", "raycastTarget": False, "color": "#E0437F26",
                                                   "cornerRadius": 24}]},
                {"name": "Panel", "components": [stretch(), {"type": "Image", "raycastTarget": True,
                                                             "color": "#FFFFFFEB", "cornerRadius": 24}]},
                {"name": "Scroll",
                 "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), {"type": "RectMask2D"},
                                {"type": "ScrollView", "horizontal": True, "vertical": False,
                                 "movementType": "Clamped"}],
                 "children": sub_objects},
            ],
        }],
    }
    write_json(os.path.join(TEMPLATES, "item_menu.json"), host)

    days = []
    for d in range(1, 31):
        comp = {"type": "DayWiseToolUnlockData", "unlockAbleTools": TOOLS[d % len(TOOLS)] if d % 3 == 0 else "None"}
        comp.update(day_offers(d))
        days.append({"name": f"Day_{d:02d}", "components": [comp]})
    write_json(os.path.join(TEMPLATES, "day_unlocks.json"), {
        "name": "DayUnlocks",
        "components": [{"type": "ToolUnlock_Manager",
                        "dayWiseToolUnlockDatas": [{"ref": f"Day_{d:02d}", "type": "DayWiseToolUnlockData"}
                                                   for d in range(1, 31)]}],
        "children": days})


if __name__ == "__main__":
    main()
