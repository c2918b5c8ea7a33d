#!/usr/bin/env python3
"""Writes the scripted sessions of the day looks in tests/data/scripts/:

  days_1_to_5.json: a returning player on day 1 plays five days from the main menu's DAY card
    (the customer, the look of the day layer by layer, the accessory, the photo, the date, the
    day's post); the love meter rises a quarter a date, the fourth date ends with the kiss and the
    fifth starts a new round; on day 5 the room is open and she buys the first mirror upgrade
    before playing the day;
  days_after_restart.json: the next start: the main menu on day 6, the room as she left it;
  day_1_to_gallery.json: a returning player's first day (played in the window too): the look,
    the photo, the date, the day-complete post, then the main menu on DAY 02 with the gallery open.

Each day is painted as its template says: the looks' layers come from tools/gen_day_looks.py,
the drags and waits from tools/gen_first_level_script.py (the first level's painting steps), so a
change to either is taken up by running this again.

Run from the repository root: python3 tools/gen_day_sessions.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_day_looks as looks  # noqa: E402
import gen_first_level_script as first  # noqa: E402

CHARACTERS = ["Mia", "Amara", "Sofia"]  # templates/characters.json, in order
LOVE = {0.25: "Smile", 0.5: "Drool", 0.75: "Heart", 1.0: "Kiss"}  # the date's bubble of each love value
UNIQUE = ("Smile", "Drool", "Kiss")


def heart_table():
    scene = json.loads((looks.ASSETS / "scenes/game.json").read_text())
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "LevelHeartCount_Info":
                return c["AllheartCount_Info"]
    raise SystemExit("the game scene has no heart table")


def day_level(day):
    table = json.loads((looks.ASSETS / "templates/day_levels.json").read_text())
    entry = table["components"][0]["Days"][day - 1]
    return json.loads((looks.ASSETS / entry["level"]).read_text()), entry["customer"]


def foundation_steps():
    """The first level's opening, up to its first collected step reward (the foundation)."""
    steps = first.paint_look(pictures=False, foundation_finishes_itself=True)
    end = steps.index({"expect": {"inactive": "StepCompleted"}})
    return steps[:end + 1]


def look_of(level, field):
    for child in level["children"]:
        for c in child.get("components", []):
            if field in c:
                name = c[field]["ref"].rsplit("/", 1)[1]
                pool = looks.EYE_LOOKS if field == "EyeStyleData" else looks.LIP_LOOKS
                return next(look for look in pool if look["name"] == name)
    raise SystemExit(f"the level has no {field}")


def has_task(level, kind):
    return any(c["type"] == kind for child in level["children"] for c in child.get("components", []))


def accessory_taps(level):
    """The spots of the level's accessory in the order they are offered, as screen taps (the
    full-face framing shows 100 design pixels a unit round the middle of the screen)."""
    child = next(c for c in level["children"] if str(c.get("template", "")).startswith("templates/accessory_"))
    acc = json.loads((looks.ASSETS / child["template"]).read_text())
    spots = {c["name"]: c for c in acc["children"]}
    order = [r["ref"] for r in acc["components"][0]["Access_Interactables"]]
    taps = []
    for name in order:
        x, y = spots[name]["position"][:2]
        taps.append((name, [round(360 + 100 * x), round(640 - 100 * y)]))
    return taps


def paint_day(level, picture=None):
    s = foundation_steps()
    eye, lip = look_of(level, "EyeStyleData"), look_of(level, "LipMakeUpData")
    for side in ("right", "left"):
        s += [{"wait": 1.2}]
        for i, (kind, *_) in enumerate(eye["layers"]):
            last = picture and side == "right" and i == len(eye["layers"]) - 1
            s += first.layer(*looks.EYE_SWEEPS[kind], picture=f"{picture}_eye.png" if last else None)
        s += [{"wait": 0.3}]
    s += first.collect(with_ad=True) + [{"wait": 1.2}]
    for i, (kind, *_) in enumerate(lip["layers"]):
        last = picture and i == len(lip["layers"]) - 1
        s += first.layer(*looks.LIP_SWEEPS[kind], picture=f"{picture}_lips.png" if last else None)
    s += first.collect(with_ad=True)
    if has_task(level, "Task_EyelenseSelectionFrom_UI"):
        s += [{"wait": 1.5}, {"press": "NextButton"}, {"wait": 0.6}, {"expect": {"inactive": "NextButton"}}]
    taps = accessory_taps(level)
    s += [{"wait": 1.0}, {"expect": {"active": taps[0][0]}}]
    for i, (name, tap) in enumerate(taps):
        if i:
            s += [{"wait": 2.0}, {"expect": {"active": name}}]
        s += [{"tap": tap}]
    s += [{"wait": 1.3}] + ([{"screenshot": f"{picture}_look.png"}] if picture else []) + [{"wait": 0.2}]
    return s


def photo(day):
    return [{"wait": 0.9}, {"expect": {"active": "CaptureButton"}}, {"press": "CaptureButton"},
            {"expect": {"active": "Flash"}}, {"wait": 5.06}, {"expect": {"file": f"DAY {day:02d}_Thumbnail.png"}},
            {"expect": {"inactive": "Flash"}}]


def date(love, picture):
    bubble = LOVE[love]
    # The date is watched: no Next, whatever was tapped before the photo.
    s = [{"wait": 1.5}, {"expect": {"active": "Rig"}}, {"expect": {"inactive": "LoveMeter"}},
         {"expect": {"inactive": "NextButton"}}, {"wait": 3.0}, {"expect": {"inactive": "NextButton"}},
         {"expect": {"active": "LoveMeter"}}, {"wait": 1.0},
         {"expect": {"text": {"object": "LovePercent", "equals": f"{round(love * 100)} %"}}}]
    # "Heart" names other objects too (the day card's, the meter's): only the other bubbles are
    # looked up by name.
    s += [{"expect": {"active" if other == bubble else "inactive": other}} for other in LOVE.values() if other in UNIQUE]
    return s + [{"screenshot": f"{picture}_date.png"}]


def post(likes, picture):
    """The day's post after the date: the likes, the cash tripled after a watched advertisement,
    home to the main menu."""
    return [{"wait": 5.0}, {"expect": {"active": "DayComplete"}}, {"expect": {"active": "InstaPost"}},
            {"expect": {"inactive": "Rig"}}, {"wait": 2.5},
            {"expect": {"text": {"object": "Likes", "equals": f"{likes} Likes"}}},
            {"wait": 2.6}, {"expect": {"active": "NoThanksButton"}}, {"press": "Get3XButton"}, {"wait": 2.5},
            {"expect": {"active": "RewardedCard"}}, {"wait": 11.0}, {"expect": {"inactive": "RewardedCard"}},
            {"wait": 3.9}, {"expect": {"inactive": "DayComplete"}}, {"expect": {"active": "MainMenu"}},
            {"wait": 1.0}, {"screenshot": f"{picture}_home.png"}]


def start_day(day, customer):
    return [{"expect": {"active": "MainMenu"}},
            {"expect": {"text": {"object": "DayCardLabel", "equals": f"DAY {day:02d}"}}},
            {"press": "DayCard"}, {"wait": 0.3}, {"expect": {"active": "NewCustomer"}},
            {"expect": {"text": {"object": "CustomerNumber", "equals": f"Customer #{day:02d}"}}},
            {"expect": {"text": {"object": "CustomerName", "equals": CHARACTERS[customer % len(CHARACTERS)]}}},
            {"wait": 3.25}]


def room_upgrade():
    return [{"press": "RoomButton"}, {"wait": 0.5}, {"expect": {"active": "RoomScreen"}},
            {"expect": {"text": {"object": "MirrorLevel", "equals": "1 / 6"}}}, {"press": "MirrorBuy"},
            {"wait": 0.6}, {"expect": {"text": {"object": "MirrorLevel", "equals": "2 / 6"}}},
            {"screenshot": "day5_room_bought.png"}, {"press": "CloseButton"}, {"wait": 0.3},
            {"expect": {"active": "MainMenu"}}]


# A returning player on a new calendar day is offered the day's bonus as the main menu opens: she
# takes the cash before anything else.
DAILY_BONUS = [{"wait": 4.0}, {"expect": {"active": "BonusCashOnly"}}, {"press": "BonusCashOnly"}, {"wait": 2.0},
               {"expect": {"inactive": "BonusCashOnly"}}]


def days_script(days=5):
    hearts = heart_table()
    s = list(DAILY_BONUS)
    love = 0.0
    for day in range(1, days + 1):
        level, customer = day_level(day)
        if day == 5:
            s += room_upgrade()
        love = 0.25 if love >= 1.0 else love + 0.25
        picture = f"day{day}"
        s += start_day(day, customer) + paint_day(level, picture) + photo(day) + date(love, picture)
        s += post(hearts[day - 1], picture)
    return s


def after_restart_script(day=6):
    return [{"wait": 4.0}, {"expect": {"active": "MainMenu"}},
            {"expect": {"text": {"object": "DayCardLabel", "equals": f"DAY {day:02d}"}}},
            {"press": "RoomButton"}, {"wait": 0.5}, {"expect": {"active": "RoomScreen"}},
            {"expect": {"text": {"object": "MirrorLevel", "equals": "2 / 6"}}},
            {"screenshot": "room_after_restart.png"}, {"press": "CloseButton"}, {"wait": 0.3},
            {"expect": {"active": "MainMenu"}}]


def first_day_script():
    level, customer = day_level(1)
    s = DAILY_BONUS + start_day(1, customer) + paint_day(level, "day1") + photo(1) + date(0.25, "day1")
    s += post(heart_table()[0], "day1")
    return s + [{"expect": {"text": {"object": "DayCardLabel", "equals": "DAY 02"}}}, {"press": "GalleryButton"},
                {"wait": 0.6}, {"expect": {"active": "GalleryScreen"}}, {"screenshot": "day1_gallery.png"}]


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "tests/data/scripts"
    first.write(os.path.join(folder, "days_1_to_5.json"), days_script())
    first.write(os.path.join(folder, "days_after_restart.json"), after_restart_script())
    first.write(os.path.join(folder, "day_1_to_gallery.json"), first_day_script())
