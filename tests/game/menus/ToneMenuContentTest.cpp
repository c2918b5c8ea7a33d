// The shipped tone menu: one button per tone of the character's skin slot (at least ten), each
// with its own number, listed lightest to darkest, and the client card knows the swatch of every
// tone. The first four tone numbers keep their meaning (fair, medium, tan, deep), so saves made
// before the new tones still show the same skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Json.h"

namespace game::test {
namespace {

bw::Json ToneMenuTemplate(const std::string& name) {
  std::ifstream in(std::string(BW_SOURCE_DIR "/assets/templates/") + name);
  std::stringstream text;
  text << in.rdbuf();
  return bw::Json::parse(text.str());
}

const bw::Json* ToneMenuFind(const bw::Json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (const bw::Json* found = ToneMenuFind(child, name)) return found;
  return nullptr;
}

double ToneMenuLuminance(const std::string& hex) {
  bw::Color c;
  EXPECT_TRUE(bw::Color::FromHex(hex.c_str(), c)) << hex;
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

TEST(ToneMenuContentTest, EveryToneHasOneButtonListedLightestToDarkestAndASwatchOnTheCard) {
  bw::Json card = ToneMenuTemplate("character_card.json");
  bw::Json clients = ToneMenuTemplate("characters.json");
  const int toneCount = clients["components"][0]["ToneCount"].get<int>();
  ASSERT_GE(toneCount, 10);

  const bw::Json* tones = ToneMenuFind(card, "Tones");
  ASSERT_NE(tones, nullptr);
  std::map<std::string, int> idOfButton;
  std::map<int, std::string> swatchOf;
  for (const auto& button : (*tones)["children"]) {
    for (const auto& c : button["components"])
      if (c["type"] == "SkinSelection_Button") idOfButton[button["name"].get<std::string>()] = c["ID"].get<int>();
    const bw::Json* swatch = ToneMenuFind(button, "Swatch");
    ASSERT_NE(swatch, nullptr);
    for (const auto& c : (*swatch)["components"])
      if (c["type"] == "Image") swatchOf[idOfButton[button["name"].get<std::string>()]] = c["color"].get<std::string>();
  }
  std::set<int> ids;
  for (const auto& [name, id] : idOfButton) {
    EXPECT_EQ(name, "Tone_" + std::to_string(id)) << "a button is named by its tone number";
    ids.insert(id);
  }
  EXPECT_EQ(static_cast<int>(ids.size()), toneCount);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), toneCount - 1);

  // The menu's list follows lightness; the card colours each tone number.
  std::vector<std::string> order;
  const bw::Json* menu = ToneMenuFind(card, "ToneMenu");
  for (const auto& c : (*menu)["components"])
    if (c["type"] == "UI_SkinToneSelection")
      for (const auto& ref : c["AllTones"]) order.push_back(ref["ref"].get<std::string>());
  ASSERT_EQ(static_cast<int>(order.size()), toneCount);
  double last = 2;
  for (const std::string& ref : order) {
    const int id = idOfButton[ref.substr(ref.rfind('/') + 1)];
    double l = ToneMenuLuminance(swatchOf[id]);
    EXPECT_LT(l, last) << ref;
    last = l;
  }
  const bw::Json* cardButton = ToneMenuFind(card, "ClientCardButton");
  for (const auto& c : (*cardButton)["components"])
    if (c["type"] == "UI_CharacterCard") {
      ASSERT_EQ(static_cast<int>(c["ToneColors"].size()), toneCount);
      for (int id = 0; id < toneCount; ++id) EXPECT_EQ(c["ToneColors"][id], swatchOf[id]) << "tone " << id;
    }

  // The first four numbers are what older saves hold.
  EXPECT_EQ(swatchOf[0], "#F8CDB0");
  EXPECT_EQ(swatchOf[1], "#E8B48C");
  EXPECT_EQ(swatchOf[2], "#C98C63");
  EXPECT_EQ(swatchOf[3], "#A56C4B");
}

// CIE L*a*b* (D65) of a hex colour.
std::array<double, 3> ToneMenuLab(const std::string& hex) {
  bw::Color c;
  EXPECT_TRUE(bw::Color::FromHex(hex.c_str(), c)) << hex;
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = lin(c.r), g = lin(c.g), b = lin(c.b);
  const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
                         (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
  double f[3];
  for (int i = 0; i < 3; ++i) f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

double ToneMenuDeltaE(const std::string& a, const std::string& b) {
  const auto la = ToneMenuLab(a), lb = ToneMenuLab(b);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The shade choice starts each tone on the free shade (unlocked or new) of its own foundation menu,
// dark or light, closest to the skin: a deep face is not first dabbed with a shade much lighter
// than her neck, and a table left stale by new shades shows here.
TEST(ToneMenuContentTest, EveryToneStartsOnTheFreeFoundationShadeClosestToItsSkin) {
  bw::Json card = ToneMenuTemplate("character_card.json");
  const bw::Json clients = ToneMenuTemplate("characters.json");
  const bw::Json& selection = clients["components"][0];
  const int toneCount = selection["ToneCount"].get<int>();
  const std::vector<int> dark = selection["DarkTones"].get<std::vector<int>>();
  const std::vector<int> start = selection["ToneFoundationShade"].get<std::vector<int>>();
  ASSERT_EQ(static_cast<int>(start.size()), toneCount);
  const bw::Json* cardButton = ToneMenuFind(card, "ClientCardButton");
  ASSERT_NE(cardButton, nullptr);
  std::vector<std::string> skin;
  for (const auto& c : (*cardButton)["components"])
    if (c["type"] == "UI_CharacterCard") skin = c["ToneColors"].get<std::vector<std::string>>();
  ASSERT_EQ(static_cast<int>(skin.size()), toneCount);
  for (int tone = 0; tone < toneCount; ++tone) {
    const bool isDark = std::find(dark.begin(), dark.end(), tone) != dark.end();
    bw::Json menu = ToneMenuTemplate(isDark ? "menus/foundation_dark.json" : "menus/foundation_light.json");
    const bw::Json* holder = nullptr;
    for (const auto& c : menu["components"])
      if (c["type"] == "UI_ItemsInfoHolder") holder = &c;
    ASSERT_NE(holder, nullptr);
    const bw::Json* chosen = nullptr;
    for (const auto& entry : (*holder)["collection"])
      if (entry["item_ID"].get<int>() == start[static_cast<size_t>(tone)]) chosen = &entry;
    ASSERT_NE(chosen, nullptr) << "tone " << tone << " starts on a shade its menu lacks";
    auto free = [](const bw::Json& entry) {
      const std::string lock = entry.value("itemUnlockedStatus", "Unlocked");
      return lock == "Unlocked" || lock == "New";
    };
    EXPECT_TRUE(free(*chosen)) << "tone " << tone << " starts on a locked shade";
    const std::string& own = skin[static_cast<size_t>(tone)];
    const double distance = ToneMenuDeltaE((*chosen)["ColorToon"].get<std::string>(), own);
    for (const auto& entry : (*holder)["collection"]) {
      if (!free(entry)) continue;
      EXPECT_LE(distance, ToneMenuDeltaE(entry["ColorToon"].get<std::string>(), own) + 1e-9)
          << "tone " << tone << ": shade " << entry["item_ID"] << " is closer to " << own;
    }
  }
}

}  // namespace
}  // namespace game::test
