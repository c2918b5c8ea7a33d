// Named swatches: the long press that names an item instead of picking it (its timing, on any
// clock), the bubble it opens, the name carried with the picked shade's analytics record, and the
// content rule that every shade of every menu, shipped or made from a DIY style, has a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "MenuFixture.h"
#include "game/menus/LongPress.h"
#include "game/menus/ShadeNameTip.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace game::test {
namespace {

// ---- LongPress, fed its times: a table of presses ----
struct LongPressCase {
  const char* what;
  // The time written for a 'u' step is ignored, since Up() takes none; the table just puts 0
  // there.
  std::vector<std::pair<char, double>> steps;  // 'd' down, 'u' up, 'p' poll at the time
  std::vector<bool> polls;                      // what each poll answered
  // Read after the last step and apart from the polls: Poll answers true a single time, while
  // Fired keeps its value until a new press or Consume.
  bool firedAtEnd;
};

// Every case replays its steps on a new LongPress. In the first, the press goes down at 10: the
// poll at 10.2 is 0.2 s in and answers false, 10.5 reaches the half second and answers true, and
// 11 answers false because the press has already fired.
TEST(LongPressTest, FiresOnceWhenHeldLongEnoughAndOnlyWhileDown) {
  const LongPressCase cases[] = {
      {"held past the time", {{'d', 10}, {'p', 10.2}, {'p', 10.5}, {'p', 11}}, {false, true, false}, true},
      {"let go early", {{'d', 0}, {'p', 0.3}, {'u', 0}, {'p', 2}}, {false, false}, false},
      {"a fired press stays fired after the release", {{'d', 0}, {'p', 0.6}, {'u', 0}}, {true}, true},
      {"a new press starts over", {{'d', 0}, {'p', 0.6}, {'u', 0}, {'d', 5}, {'p', 5.1}}, {true, false}, false},
      {"no press, no fire", {{'p', 100}}, {false}, false},
  };
  for (const LongPressCase& c : cases) {
    LongPress press;  // the buttons' half second
    std::vector<bool> answers;
    for (auto [kind, t] : c.steps) {
      if (kind == 'd') press.Down(t);
      if (kind == 'u') press.Up();
      if (kind == 'p') answers.push_back(press.Poll(t));
    }
    // The whole vectors are compared, so a missing or extra answer fails as well as a wrong one.
    EXPECT_EQ(answers, c.polls) << c.what;
    EXPECT_EQ(press.Fired(), c.firedAtEnd) << c.what;
  }
  // Consume is tested apart from the table, which has no step for it: the press fires first, then
  // Consume clears what Fired reports.
  LongPress consumed;
  consumed.Down(0);
  ASSERT_TRUE(consumed.Poll(1));
  consumed.Consume();
  EXPECT_FALSE(consumed.Fired()) << "the swallowed click forgets the press";
}

// ---- The bubble and the analytics record, on an item menu built in code ----
class ShadeNamesTest : public MenuTest {
 protected:
  // Sub-menu of `kind` whose buttons carry the label Root/Name as the shipped menus do.
  UI_ItemsInfoHolder* NamedMenu(ItemType kind, std::vector<std::string> names) {
    // One button per name, so names[i] labels button i and the tests can address a shade by its
    // place in the list.
    UI_ItemsInfoHolder* sub = AddSubMenu<Eye_ColorShaders_Button>(kind, static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
      bw::GameObject* b = sub->ButtonAt(static_cast<int>(i))->gameObject();
      bw::GameObject* root = MakeShown("Root", b);
      MakeShown("Name", root)->AddComponent<bw::Text>()->text = names[i];
    }
    return sub;
  }
  // Builds the tip under the menu object and wires its parts by hand. The bubble is a child of the
  // tip, so hiding the bubble leaves the tip's own object active.
  void MakeTip() {
    bw::GameObject* o = MakeShown("Tip", menuObj);
    o->AddComponent<bw::RectTransform>();
    tip = o->AddComponent<ShadeNameTip>();
    bw::GameObject* bubble = MakeShown("Bubble", o);
    bubble->AddComponent<bw::RectTransform>();
    tip->Bubble = bubble;
    tip->NameText = MakeShown("Name", bubble)->AddComponent<bw::Text>();
    tip->Swatch = MakeShown("Swatch", bubble)->AddComponent<bw::UiImage>();
    bubble->SetActive(false);
  }
  // A press held for `seconds` of frames, released, and the click the event system sends after it.
  void Press(UI_ItemSelection_Base* button, float seconds) {
    // The click is sent even after a long hold, so the button itself has to swallow it. Advance
    // stands between down and up because the hold needs frames to pass in which it can be noticed.
    bw::PointerEventData e;
    button->OnPointerDown(e);
    Advance(seconds);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
  ShadeNameTip* tip{};
};

TEST_F(ShadeNamesTest, AHeldSwatchIsNamedNotPickedAndATapPicksItWithItsName) {
  UI_ItemsInfoHolder* lips = NamedMenu(ItemType::LipStick_Shades, {"Raspberry", "Nude", "Coral"});
  MakeTip();
  Wake();
  Show(lips->gameObject());
  Advance(1.0f);  // slid in; the first entry is pressed
  // Opening the menu has already pressed an entry. Without emptying the record here, the check
  // that the long press picked nothing would find that earlier pick.
  refs->appliedItemInfoo.clear();
  refs->appliedItemShadeName.clear();

  // 0.7 s is past the half second, so this press names the shade; the later 0.1 s press stays
  // under it and picks.
  Press(Button(lips, 2), 0.7f);
  EXPECT_TRUE(tip->Shown());
  EXPECT_EQ(tip->NameText->text, "Coral");
  EXPECT_EQ(tip->Swatch->color, Button(lips, 2)->image->color) << "the bubble shows the shade itself";
  EXPECT_TRUE(refs->appliedItemInfoo.empty()) << "the long press picked the shade";
  // Waits a little longer than ShowSeconds, so the check does not fall on the very frame where the
  // time runs out.
  Advance(tip->ShowSeconds + 0.1f);
  EXPECT_FALSE(tip->Shown()) << "gone a moment after the release";

  Press(Button(lips, 1), 0.1f);
  EXPECT_FALSE(tip->Shown()) << "a tap names nothing";
  // An ASSERT, because the next line reads index 2 and must not run on a shorter record.
  ASSERT_EQ(refs->appliedItemInfoo.size(), 3u);
  EXPECT_EQ(refs->appliedItemInfoo[2], "LipStick_Shades_id_1") << "the record keeps its texts";
  EXPECT_EQ(refs->appliedItemShadeName, "Nude");
  // The shade name is held apart from the record's three texts; WithShadeName returns them with
  // the name in last place.
  EXPECT_EQ(refs->WithShadeName(refs->appliedItemInfoo).back(), "Nude");
  // appliedItemShadeName still holds "Nude" here, so the empty result comes from the empty record
  // and not from a missing name.
  EXPECT_EQ(refs->WithShadeName({}).size(), 0u) << "an empty record stays empty";
}

// These buttons carry labels too, so the empty shade name must come from the item kind and not
// from a label that could not be found.
TEST_F(ShadeNamesTest, OnlyShadesCarryANameInTheAnalytics) {
  UI_ItemsInfoHolder* hair = NamedMenu(ItemType::HairStyle, {"Bob", "Waves"});
  Wake();
  Show(hair->gameObject());
  Advance(1.0f);
  Press(Button(hair, 1), 0.1f);
  EXPECT_EQ(refs->appliedItemInfoo.back(), "HairStyle_id_1");
  EXPECT_EQ(refs->appliedItemShadeName, "") << "a hairstyle is not a shade";
  EXPECT_EQ(refs->WithShadeName(refs->appliedItemInfoo), refs->appliedItemInfoo);
}

// ---- Content: every shade has a name ----
std::string ShadeNamesLabelOf(const bw::Json& button) {
  // Follows children named Root, then Name, to the first Text component. The defaults given to
  // value() turn a missing key into an empty list or text, so an incomplete button falls through
  // to the empty result, which the content test reports as a shade without a name.
  for (const auto& child : button.value("children", bw::Json::array()))
    if (child.value("name", "") == "Root")
      for (const auto& leaf : child.value("children", bw::Json::array()))
        if (leaf.value("name", "") == "Name")
          for (const auto& c : leaf.value("components", bw::Json::array()))
            if (c.value("type", "") == "Text") return c.value("text", "");
  return {};
}

TEST(ShadeNamesContentTest, EveryShadeOfEveryShippedMenuHasItsOwnName) {
  int shadeMenus = 0;
  for (const auto& file : std::filesystem::directory_iterator(BW_SOURCE_DIR "/assets/templates/menus")) {
    auto text = bw::ReadFileText(file.path().string());
    ASSERT_TRUE(text.ok()) << file.path();
    bw::Json menu = bw::Json::parse(text.value());
    ItemType kind = ItemType::None;
    for (const auto& c : menu["components"])
      if (c.value("type", "") == "UI_ItemsInfoHolder") bw::EnumFromName(c.value("itemType", ""), kind);
    // A file without an items holder leaves kind at None; menus whose kind is not a shade kind are
    // left out of both the checks and the count.
    if (!IsShadeKind(kind)) continue;
    ++shadeMenus;
    // Made anew for each menu, so two menus may share a name but one menu may not repeat it.
    std::set<std::string> seen;
    for (const auto& button : menu["children"]) {
      const std::string name = ShadeNamesLabelOf(button);
      EXPECT_FALSE(name.empty()) << file.path().filename() << ": " << button.value("name", "") << " has no name";
      EXPECT_TRUE(seen.insert(name).second) << file.path().filename() << ": \"" << name << "\" twice";
    }
  }
  // Guards against an empty pass: if the folder or the kinds changed so that few menus matched,
  // the loop above would check almost nothing and still succeed.
  EXPECT_GE(shadeMenus, 8) << "lipstick, eyeshadow, blush, brows, foundations, gradients, glitters";
}

TEST(ShadeNamesContentTest, EveryShadeADIYStyleOffersHasAName) {
  int offered = 0;
  // A std::function because the lambda calls itself. It visits every nested object and array, so
  // the lists are found at whatever depth a style keeps them.
  std::function<void(const bw::Json&, const std::string&)> walk = [&](const bw::Json& j, const std::string& file) {
    if (j.is_object()) {
      for (const char* list : {"tintColor", "imageSmall", "imageBig"})
        if (j.contains(list) && j[list].is_array())
          for (const auto& entry : j[list]) {
            ++offered;
            EXPECT_FALSE(entry.value("colorName", "").empty()) << file << ": a " << list << " entry has no colorName";
          }
      // Gradients are named by colorId, where the three lists above use colorName.
      if (j.contains("jianBian") && j["jianBian"].is_array())
        for (const auto& entry : j["jianBian"]) {
          ++offered;
          EXPECT_FALSE(entry.value("colorId", "").empty()) << file << ": a gradient has no colorId";
        }
      // The descent also enters the lists just counted, but an entry is counted only through its
      // parent's list, so nothing is counted twice.
      for (const auto& [key, value] : j.items()) walk(value, file);
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value, file);
    }
  };
  for (const char* folder : {"/assets/templates/diy/eye_styles", "/assets/templates/diy/lip_styles"})
    for (const auto& file : std::filesystem::directory_iterator(std::string(BW_SOURCE_DIR) + folder)) {
      auto text = bw::ReadFileText(file.path().string());
      ASSERT_TRUE(text.ok()) << file.path();
      walk(bw::Json::parse(text.value()), file.path().filename().string());
    }
  // As with the menus, a minimum count keeps the test from passing on styles in which no list was
  // found.
  EXPECT_GT(offered, 100);
}

}  // namespace
}  // namespace game::test
