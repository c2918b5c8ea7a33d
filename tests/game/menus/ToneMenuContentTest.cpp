// The shipped tone menu: one button per tone of the character's skin slot (at least ten), each
// with its own number, listed lightest to darkest, and the client card knows the swatch of every
// tone. The first four tone numbers keep their meaning (fair, medium, tan, deep), so saves made
// before the new tones still show the same skin.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game::test
