#!/usr/bin/env python3
"""Writes the scripted sessions of the first level: first_level_layered.json (a returning player,
whose prompts are answered before the run) and first_level.json (a new player, from the prompts on)
in tests/data/scripts/, with first_level_skip.json, one_stroke_per_zone.json and item_menu*.json;
and the sessions that paint the same look before going on: photo_post.json (the photo and its
post) and day_date_room.json (a day's look, its photo, the date, the day's post and the room), and
two_characters.json.

The level opens with the foundation dabs: the five primer spots (forehead, both cheeks, nose, chin)
are tapped in the order they are offered, then the dabs are spread. two_characters.json plays the
level twice in one run, photo and post included: the level's end brings the next character, so the
second look is made up on her, and every look is pictured on each.

The tool follows a drag relatively (its tip moves by the drag's offset from wherever it is; a new
zone slides it to that zone's middle), so each zone is painted with a path of offsets from the
zone's middle, every drag centred on the screen's middle so no drag starts on a button.

Run from the repository root: python3 tools/gen_first_level_script.py
"""
import os
import json
import sys

CENTRE = (360, 640)


def move(dx, dy, seconds=0.2):
    """One drag moving the tip by (dx, dy) design pixels."""
    x0, y0 = CENTRE[0] - dx / 2, CENTRE[1] - dy / 2
    return {"drag": [[round(x0), round(y0)], [round(x0 + dx), round(y0 + dy)]], "seconds": seconds}


def sweep(width, height, row, seconds=0.2):
    """Rows `row` apart over a width x height box centred on the tip's start; ends near the start."""
    steps = [move(-width / 2, -height / 2, seconds)]
    rows = max(1, int(height // row))
    sign = 1
    for _ in range(rows):
        steps.append(move(sign * width, row, seconds))
        sign = -sign
    steps.append(move(-sign * width / 2 if sign < 0 else -width / 2, -height / 2, seconds))
    return steps


def stroke(width, height, row, seconds):
    """One zig-zag drag over a width x height box centred on the tip's start."""
    x0, y0 = CENTRE[0] - width / 2, CENTRE[1] - height / 2
    points = [list(CENTRE)]
    rows = max(1, int(height // row))
    for i in range(rows + 1):
        y = y0 + i * height / rows
        xs = (x0, x0 + width) if i % 2 == 0 else (x0 + width, x0)
        points += [[round(xs[0]), round(y)], [round(xs[1]), round(y)]]
    return {"drag": points, "seconds": seconds}


# The primer spots where the full face shows them, in the order they are offered.
SPOTS = ((395, 432), (230, 708), (490, 708), (360, 680), (360, 842))


def dab_spots(picture=None, offered_picture=None):
    """Taps every foundation spot as it is offered; the last tap starts the spreading."""
    s = [{"expect": {"active": "Spot_Forehead"}}, {"expect": {"active": "Outline_Forehead"}},
         {"expect": {"inactive": "Spot_Cheek_Left"}}]
    if offered_picture:
        s.append({"screenshot": offered_picture})
    for x, y in SPOTS:
        s += [{"tap": [x, y]}, {"wait": 0.2}]
    # The dabbing is over: the spots keep their dabs, their outlines are gone, the face outline shows.
    s += [{"expect": {"active": "Spot_Chin"}}, {"expect": {"inactive": "Outline_Chin"}}, {"expect": {"active": "FaceOutline"}}]
    if picture:
        s.append({"screenshot": picture})
    # The sponge slides in for the spreading before the first drag.
    return s + [{"wait": 1.0}]


def next_press(wait):
    return [{"wait": wait}, {"press": "NextButton"}]


def collect(with_ad=False):
    """Collects a step's reward; from the second step on an advertisement follows, closed once it
    lets the player go."""
    steps = [{"wait": 0.6}, {"expect": {"active": "StepCompleted"}}, {"press": "CollectButton"}]
    if with_ad:
        steps += [{"wait": 7.5}, {"press": "CloseButton"}, {"wait": 0.3}]
    return steps + [{"expect": {"inactive": "StepCompleted"}}]


def layer(width, height, row, wait=5.6, picture=None, checks=()):
    # A touch on the painting area offers Next 5 s after it began (and 0.5 s later it shows).
    # `checks`: expectations while the layer is painted (its outline, the eyes).
    shot = [{"screenshot": picture}] if picture else []
    seen = [{"expect": expectation} for expectation in checks]
    return sweep(width, height, row) + seen + [{"wait": wait}] + shot + [{"press": "NextButton"}]


# What the first level shows while each layer of its looks is painted: the zone's dashed outline
# and the eyes (shut only for the lid).
EYE_CHECKS = {
    eye: [({"active": f"Lid_{side}"}, {"active": "Eyes_Closed"}, {"inactive": "Eyes_Open"}),
          ({"active": f"Crease_{side}"}, {"active": "Eyes_Open"}, {"inactive": f"Lid_{side}"}),
          ({"active": f"Highlight_{side}"}, {"active": "Eyes_Open"}, {"inactive": f"Crease_{side}"}),
          ({"active": f"Liner_{side}"}, {"active": "Eyes_Open"}, {"inactive": f"Highlight_{side}"})]
    for eye, side in (("right", "Right"), ("left", "Left"))
}
LIP_CHECKS = [({"active": "Lips_Upper"}, {"inactive": "Liner_Left"}),
              ({"active": "Lips_Lower"}, {"inactive": "Lips_Upper"}),
              ({"active": "Lips_Lower"},)]


NEW_PLAYER = [{"wait": 2.0}, {"press": "Accept_Btn"}, {"wait": 0.5}, {"press": "AcceptButton"}, {"wait": 0.1},
              {"press": "ConsentAcceptButton"}, {"wait": 4.5}, {"expect": {"active": "WelcomePanel"}},
              {"tap": [360, 660]}, {"type": "Mia"}, {"wait": 0.2}, {"press": "OkButton"}]


def lips_and_lenses(pictures=True, prefix="", checks=False):
    s = [{"wait": 1.2}]
    sizes = ((330, 110, 22), (330, 120, 22), (260, 80, 22))
    for i, (w, h, r) in enumerate(sizes):
        picture = prefix + "look_4_lips.png" if pictures and i == len(sizes) - 1 else None
        if i == 0 and pictures:
            picture = prefix + "look_4_lips_upper.png"
        s += layer(w, h, r, picture=picture, checks=LIP_CHECKS[i] if checks else ())
    s += collect(with_ad=True)
    # Lenses: one pair, then Next; the lips' outline is gone.
    s += [{"wait": 1.5}] + ([{"expect": {"inactive": "Lips_Lower"}}] if checks else [])
    s += [{"press": "NextButton"}, {"wait": 0.6}, {"expect": {"inactive": "NextButton"}}]
    return s


def skip_script():
    """A returning player in the A/B group with Skip: she paints the right eye, then has the left
    eye made up for her after a rewarded advertisement watched to the end."""
    s = [{"wait": 4.0}, {"expect": {"active": "StartButton"}}, {"press": "StartButton"}, {"wait": 6.5}]
    s += dab_spots() + sweep(470, 560, 26, 0.22) + next_press(0.9) + collect() + [{"wait": 1.2}]
    for w, h, r in ((300, 220, 30), (300, 120, 30), (240, 60, 30), (300, 100, 25)):
        s += layer(w, h, r)
    s += [{"wait": 1.5}, {"expect": {"active": "SkipButton"}}, {"screenshot": "skip_offered.png"},
          {"press": "SkipButton"}, {"wait": 2.5}, {"expect": {"active": "RewardedCard"}}, {"wait": 10.5},
          {"expect": {"inactive": "RewardedCard"}}, {"expect": {"inactive": "SkipButton"}}, {"wait": 0.5}]
    # Right after a rewarded advertisement no other one follows the reward.
    s += collect()
    return s + lips_and_lenses(pictures=False)


def script(new_player=False):
    s = NEW_PLAYER if new_player else [{"wait": 4.0}]
    s = s + [{"expect": {"active": "StartButton"}}, {"press": "StartButton"}, {"wait": 6.5}]
    return s + paint_look(checks=True)


def paint_look(pictures=True, foundation_finishes_itself=False, prefix="", checks=False, shade=None):
    """The first level's look, from its first task on: the dabs, foundation, both eyes, lips, lenses.
    A face the sweep covers past the spreading task's own share has Next pressed for the player.
    Pictures are named with `prefix` in front. With `checks` each layer expects its outline and
    the eyes it is painted with. `shade`: the foundation entry picked before the dabs (else the
    menu's first)."""
    s = [{"expect": {"active": shade}}, {"press": shade}, {"wait": 0.3}] if shade else []
    s += dab_spots(picture=prefix + "look_0_dabs.png" if pictures else None,
                  offered_picture=prefix + "look_0_spot_offered.png" if pictures else None)
    # Foundation: the whole face; the spreading task watches from 5 s after it starts.
    s += sweep(470, 560, 26, 0.22) + ([{"screenshot": prefix + "look_1_foundation.png"}] if pictures else [])
    s += ([{"wait": 0.9}] if foundation_finishes_itself else next_press(0.9)) + collect()
    # Right eye: lid, crease, highlight, liner (framed on the eye), then the mirrored left eye.
    for eye in ("right", "left"):
        s += [{"wait": 1.2}] + ([{"expect": {"inactive": "FaceOutline"}}] if checks else [])
        sizes = ((300, 220, 30), (300, 120, 30), (240, 60, 30), (300, 100, 25))
        for i, (w, h, r) in enumerate(sizes):
            last = i == len(sizes) - 1
            picture = f"{prefix}look_{2 if eye == 'right' else 3}_eye_{eye}.png" if last and pictures else None
            # The lid is painted on the closed eye, round its dashed outline.
            if i == 0 and pictures:
                picture = f"{prefix}look_{2 if eye == 'right' else 3}_lid_{eye}.png"
            s += layer(w, h, r, picture=picture, checks=EYE_CHECKS[eye][i] if checks else ())
        s += [{"wait": 0.3}]
        if eye == "left":
            s += collect(with_ad=True)
    # Lips: upper, lower, gloss; then lenses.
    return s + lips_and_lenses(pictures, prefix, checks)


def one_stroke_script():
    """A new player paints every zone (the foundation and each layer) with one zig-zag stroke and
    takes a picture right after it."""
    s = NEW_PLAYER + [{"expect": {"active": "StartButton"}}, {"press": "StartButton"}, {"wait": 6.5}]
    s += dab_spots() + [stroke(470, 560, 40, 3.0), {"wait": 0.3}, {"screenshot": "zone_1_foundation.png"}]
    # The spreading task offers Next once it has watched for 5 s (and 0.5 s later it shows).
    s += next_press(2.2) + collect()
    n = 2
    for eye in ("right", "left"):
        s += [{"wait": 1.2}]
        for name, (w, h, r) in zip(("lid", "crease", "highlight", "liner"),
                                   ((300, 220, 40), (300, 120, 40), (240, 60, 30), (300, 100, 30))):
            s += [stroke(w, h, r, 1.0), {"wait": 0.2}, {"screenshot": f"zone_{n}_{name}_{eye}.png"}]
            s += next_press(5.4)
            n += 1
        s += [{"wait": 0.3}]
    s += collect(with_ad=True) + [{"wait": 1.2}]
    for name, (w, h, r) in zip(("upper", "lower", "gloss"), ((330, 110, 30), (330, 120, 30), (260, 80, 30))):
        s += [stroke(w, h, r, 1.0), {"wait": 0.2}, {"screenshot": f"zone_{n}_lips_{name}.png"}]
        s += next_press(5.4)
        n += 1
    s += collect(with_ad=True)
    s += [{"wait": 1.5}, {"press": "NextButton"}, {"wait": 0.6}, {"expect": {"inactive": "NextButton"}}]
    return s


def item_menu_script(after_restart=False):
    """The item menu on the first level: a picked foundation shade, then the lenses' locked entry.
    First run (a new player): the advertisement for the lens is refused once (the lens stays
    locked), then watched (it opens and is recorded). After a restart the lens opens at once."""
    s = [{"wait": 4.0}, {"expect": {"active": "MainMenu"}}] if after_restart else NEW_PLAYER
    s = s + [{"press": "StartButton"}, {"wait": 3.25}, {"expect": {"active": "SkinFoundation_Light"}},
             {"press": "FoundationLight_2"}, {"wait": 3.25}]
    s += dab_spots() + sweep(470, 560, 26, 0.22) + next_press(0.9) + collect()
    for eye in ("right", "left"):
        s += [{"wait": 1.2}]
        for w, h, r in ((300, 220, 30), (300, 120, 30), (240, 60, 30), (300, 100, 25)):
            s += layer(w, h, r)
        s += [{"wait": 0.3}]
    s += collect(with_ad=True) + [{"wait": 1.2}]
    for w, h, r in ((330, 110, 22), (330, 120, 22), (260, 80, 22)):
        s += layer(w, h, r)
    s += collect(with_ad=True) + [{"wait": 1.0}, {"expect": {"active": "EyeLenses"}}]
    if after_restart:
        s += [{"expect": {"inactive": "Lens_3_AdTag"}}, {"press": "Lens_3"}, {"wait": 2.5},
              {"expect": {"inactive": "UI_AdPromptPanel"}}, {"expect": {"inactive": "RewardedCard"}}]
    else:
        s += [{"expect": {"active": "Lens_3_AdTag"}}, {"press": "Lens_3"}, {"wait": 2.5},
              {"expect": {"active": "RewardedCard"}}, {"press": "CloseButton"}, {"wait": 0.3},
              {"expect": {"inactive": "RewardedCard"}}, {"expect": {"active": "Lens_3_AdTag"}},
              {"press": "Lens_3"}, {"wait": 2.5}, {"expect": {"active": "RewardedCard"}}, {"wait": 10.5},
              {"expect": {"inactive": "RewardedCard"}}, {"expect": {"inactive": "Lens_3_AdTag"}},
              {"expect": {"file": "UnlockedItem_Filename.txt"}}]
    s += [{"wait": 7.0}, {"expect": {"active": "NextButton"}}, {"press": "NextButton"}, {"wait": 0.5},
          {"expect": {"inactive": "NextButton"}}]
    return s


def pearls_steps(picture=None):
    """After the lenses: pearls on the two dashed spots under the eyes, offered in turn."""
    s = [{"wait": 1.0}, {"expect": {"active": "Pearls_Left"}}, {"expect": {"inactive": "Pearls_Right"}}]
    if picture:
        s.append({"screenshot": picture})
    return s + [{"tap": [248, 678]}, {"wait": 2.0}, {"expect": {"active": "Pearls_Right"}}, {"tap": [472, 678]}]


def client_accessories_script():
    """A new player picks the deep tone on the client card, plays the first level and, after the
    lenses, places pearls under both eyes (two spots offered in turn)."""
    # A new player staying on the menu is offered the day's bonus first: she takes the cash.
    s = NEW_PLAYER + [{"wait": 0.5}, {"expect": {"active": "BonusCashOnly"}}, {"press": "BonusCashOnly"}, {"wait": 2.0},
                      {"press": "ClientCardButton"}, {"wait": 0.4}, {"expect": {"active": "Tones"}},
                      {"press": "Tone_3"}, {"wait": 0.2}, {"press": "ToneOkButton"}, {"wait": 0.3},
                      {"expect": {"inactive": "Tones"}}, {"screenshot": "client_card.png"}]
    body = script()
    start = next(i for i, step in enumerate(body) if step.get("press") == "StartButton")
    s += [step for step in body[start:] if "screenshot" not in step]
    s += pearls_steps(picture="client_offer.png")
    # Before the photo that follows puts its caption over the neck.
    s += [{"wait": 1.3}, {"screenshot": "client_placed.png"}, {"wait": 1.5}]
    return s


def photo_steps(thumbnail="DIY_0_Thumbnail.png"):
    """The photo that ends the level: the capture button, the flash, the saved thumbnail."""
    return [{"wait": 0.9}, {"expect": {"active": "CaptureButton"}}, {"screenshot": "photo_capture_button.png"},
            {"press": "CaptureButton"}, {"expect": {"inactive": "CaptureButton"}}, {"expect": {"active": "Flash"}},
            {"wait": 2.0}, {"screenshot": "photo_sparkles.png"}, {"wait": 2.56}, {"screenshot": "photo_flash.png"},
            {"wait": 0.5}, {"expect": {"file": thumbnail}}, {"expect": {"inactive": "Flash"}}]


def post_steps():
    """The post after the photo: the likes count up, the cash is tripled after a watched house
    advertisement, and the player comes home to the main menu."""
    return [{"wait": 1.0}, {"expect": {"active": "DayComplete"}}, {"expect": {"active": "InstaPost"}},
            {"expect": {"text": {"object": "Name", "equals": "Mia"}}},
            {"expect": {"text": {"object": "Collected", "contains": "COLLECTED: "}}},
            {"expect": {"inactive": "NoThanksButton"}}, {"wait": 2.5},
            {"expect": {"text": {"object": "Likes", "equals": "120 Likes"}}}, {"screenshot": "photo_post.png"},
            {"wait": 2.6}, {"expect": {"active": "NoThanksButton"}}, {"press": "Get3XButton"}, {"wait": 2.5},
            {"expect": {"active": "RewardedCard"}}, {"wait": 3.0}, {"screenshot": "photo_rewarded_house_ad.png"},
            {"wait": 8.0}, {"expect": {"inactive": "RewardedCard"}}, {"expect": {"inactive": "Get3XButton"}},
            {"wait": 0.4}, {"screenshot": "photo_coins.png"}, {"wait": 3.5}, {"expect": {"inactive": "DayComplete"}},
            {"expect": {"active": "MainMenu"}}, {"expect": {"inactive": "HubCashCounter"}}, {"wait": 1.0},
            {"screenshot": "photo_home.png"}]


def photo_post_script():
    """A new player paints the first level (no pictures of the painting), photographs the look and
    has its post paid three times over."""
    level = [step for step in script(new_player=True) if "screenshot" not in step]
    return level + pearls_steps() + [{"wait": 1.5}] + photo_steps() + post_steps()


def date_steps():
    """A day's date after its photo: the walk, the love meter filled, the kiss."""
    return [{"wait": 1.5}, {"expect": {"active": "Rig"}}, {"expect": {"inactive": "LoveMeter"}},
            {"screenshot": "date_walk.png"}, {"wait": 3.0}, {"expect": {"active": "LoveMeter"}}, {"wait": 1.0},
            {"expect": {"text": {"object": "LovePercent", "equals": "100 %"}}}, {"expect": {"active": "Kiss"}},
            {"screenshot": "date_kiss.png"}]


def day_date_room_script():
    """A returning player on day 5 plays the day from the main menu's DAY card: the new customer,
    the look, the photo, the date, the day's post, then the first mirror upgrade in the room."""
    s = [{"wait": 4.0}, {"expect": {"active": "MainMenu"}},
         {"expect": {"text": {"object": "DayCardLabel", "equals": "DAY 05"}}},
         {"expect": {"text": {"object": "DayCardHearts", "equals": "200 Likes"}}}, {"press": "DayCard"},
         {"wait": 0.3}, {"expect": {"active": "NewCustomer"}},
         {"expect": {"text": {"object": "CustomerNumber", "equals": "Customer #05"}}},
         {"screenshot": "day_customer.png"}, {"wait": 3.25}]
    # The day's customer has a smaller face than the first level's: the sweep covers it all.
    s += paint_look(pictures=False, foundation_finishes_itself=True)
    s += pearls_steps() + [{"wait": 1.5}] + photo_steps(thumbnail="DAY 05_Thumbnail.png") + date_steps()
    # After the kiss the day-complete panel shows the photo's post; the cash is taken once.
    s += [{"wait": 5.0}, {"expect": {"active": "DayComplete"}}, {"expect": {"active": "InstaPost"}},
          {"expect": {"inactive": "Rig"}}, {"expect": {"inactive": "NoThanksButton"}}, {"wait": 2.5},
          {"expect": {"text": {"object": "Likes", "equals": "200 Likes"}}}, {"screenshot": "day_post.png"},
          {"wait": 2.6}, {"expect": {"active": "NoThanksButton"}}, {"press": "NoThanksButton"},
          # Refusing the tripled cash brings an advertisement, closed once it lets the player go.
          {"wait": 3.5}, {"screenshot": "day_house_ad.png"}, {"wait": 4.0}, {"press": "CloseButton"}, {"wait": 3.0},
          {"expect": {"inactive": "DayComplete"}}, {"expect": {"active": "MainMenu"}},
          {"expect": {"text": {"object": "DayCardLabel", "equals": "DAY 06"}}}, {"wait": 1.0},
          {"screenshot": "day_home.png"}]
    # The room: the first mirror upgrade, then the first decor one (what is left stays short of the
    # next mirror, which the session after the restart is refused).
    s += [{"press": "RoomButton"}, {"wait": 0.5}, {"expect": {"active": "RoomScreen"}},
          {"expect": {"text": {"object": "MirrorLevel", "equals": "1 / 6"}}}, {"press": "MirrorBuy"},
          {"wait": 0.6}, {"expect": {"text": {"object": "MirrorLevel", "equals": "2 / 6"}}},
          {"expect": {"text": {"object": "MirrorBuy", "equals": "Upgrade 300"}}},
          {"expect": {"text": {"object": "DecorLevel", "equals": "1 / 6"}}}, {"press": "DecorBuy"},
          {"wait": 0.6}, {"expect": {"text": {"object": "DecorLevel", "equals": "2 / 6"}}},
          {"screenshot": "room_bought.png"}, {"press": "CloseButton"}, {"wait": 0.3},
          {"expect": {"active": "MainMenu"}}]
    return s


def post_and_home():
    """The day-complete post after a photo, its cash taken once (the advertisement that follows
    closed), back on the main menu."""
    return [{"wait": 1.0}, {"expect": {"active": "DayComplete"}}, {"wait": 5.1}, {"expect": {"active": "NoThanksButton"}},
            {"press": "NoThanksButton"}, {"wait": 7.5}, {"press": "CloseButton"}, {"wait": 3.0},
            {"expect": {"inactive": "DayComplete"}}, {"expect": {"active": "MainMenu"}}]


def two_characters_script():
    """A returning player plays the first level twice in one run. The first look is made up on the
    first character, photographed and posted; the level's end brings the next character, and the
    second look is made up on her. Each look is pictured on each character (the pictures' names
    start with the character's number)."""
    s = [{"wait": 4.0}]
    # The first character has the light skin, the second the dark one: each gets her tone's menu.
    for n, thumbnail, shade in ((1, "DIY_0_Thumbnail.png", "FoundationLight_2"),
                                (2, "DIY_1_Thumbnail.png", "FoundationDark_2")):
        s += [{"expect": {"active": "StartButton"}}, {"press": "StartButton"}, {"wait": 6.5}]
        s += paint_look(prefix=f"character_{n}_", checks=True, shade=shade)
        s += pearls_steps(picture=f"character_{n}_look_5_pearls_offered.png")
        s += [{"wait": 1.3}, {"screenshot": f"character_{n}_look_6_pearls.png"}, {"wait": 0.2}]
        s += photo_steps(thumbnail=thumbnail) + post_and_home() + [{"wait": 1.0}]
    return [step for step in s if step.get("screenshot") not in ("photo_capture_button.png", "photo_sparkles.png",
                                                                 "photo_flash.png")]


def wait_for_presses(steps):
    """Every press waits for its object to show (an "until" an active object of the name is
    "shown", at most 10 s) instead of trusting the waits before it: in the window frames come as
    fast as the machine allows, and a button shown a moment late would fail the press. An
    "expect" of the same object right before it becomes that wait. Where the object already shows (every headless run) the step passes in the same frame,
    so the session plays the same frames."""
    out = []
    for step in steps:
        name = step.get("press")
        if name is not None:
            if out and out[-1] == {"expect": {"active": name}}:
                out.pop()
            out.append({"until": {"shown": name}})
        out.append(step)
    return out


def write(path, steps):
    steps = wait_for_presses(steps)
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(step) for step in steps) + "\n]\n")


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "tests/data/scripts"
    write(os.path.join(folder, "first_level_layered.json"), script())
    # The new player's session is run by tests that give no screenshot folder: no pictures.
    write(os.path.join(folder, "first_level.json"),
          [step for step in script(new_player=True) if "screenshot" not in step])
    write(os.path.join(folder, "first_level_skip.json"), skip_script())
    write(os.path.join(folder, "one_stroke_per_zone.json"), one_stroke_script())
    write(os.path.join(folder, "item_menu.json"), item_menu_script())
    write(os.path.join(folder, "item_menu_after_restart.json"), item_menu_script(after_restart=True))
    write(os.path.join(folder, "client_tone_accessories.json"), client_accessories_script())
    write(os.path.join(folder, "photo_post.json"), photo_post_script())
    write(os.path.join(folder, "day_date_room.json"), day_date_room_script())
    write(os.path.join(folder, "two_characters.json"), two_characters_script())
