// The day table: the day's offers marked new when their menu opens, the day's tool only once the
// day's level is done, the items panel unlocking the day's items for good; and the shipped
// content: the menus' sizes, the 30 days of one or two offers that all exist in their menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "MenuFixture.h"
#include "game/menus/ToolUnlock_Manager.h"
#include "game/menus/UnlockPanels.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace game::test {
namespace {

// Only the kind and the id are filled in; the other fields of the offer keep their defaults.
UnlockItemData Offer(ItemType kind, int id) {
  UnlockItemData offer;
  offer.itemType = kind;
  offer.itemID = id;
  return offer;
}

// Adds a three-day table to the menu scene. The days start without offers or tools, and a test
// fills in what it needs before it opens a menu or a panel.
class DayTableTest : public MenuTest {
 protected:
  DayTableTest() {
    bw::GameObject* o = Make("Days");
    days = o->AddComponent<ToolUnlock_Manager>();
    for (int d = 1; d <= 3; ++d) {
      auto* day = MakeShown("Day" + std::to_string(d), o)->AddComponent<DayWiseToolUnlockData>();
      // The list order is the day order: the element for day 1 goes in at index 0. The table
      // object is shown only after the loop, once its list is complete.
      days->dayWiseToolUnlockDatas.emplace_back(day);
    }
    Show(o);
  }
  // Days count from 1 and the list from 0, so Day(2) reads element 1. Nothing checks the range:
  // only 1 to 3 may be passed.
  DayWiseToolUnlockData* Day(int d) { return days->dayWiseToolUnlockDatas[d - 1].get(); }
  ToolUnlock_Manager* days{};
};

TEST_F(DayTableTest, OpeningAMenuMarksTheDaysOffersNewAndReopeningRestoresThemFirst) {
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 8);
  // AddSubMenu sets this flag only for entries given a lock, and this menu is built with none, so
  // it is set by hand.
  for (int i = 0; i < 8; ++i) Button(lensMenu, i)->HaveUnlockAbleFeatures = true;  // offers can show tags
  Wake();
  // Offers are moved to index 2 one after another. Entry 3 goes there first, then entry 5 takes
  // the place and pushes 3 on to index 3, which gives the order 0, 1, 5, 3, 2 and so on.
  Day(2)->Prem_unlockableItems_Lenses = {Offer(ItemType::EyeLenses, 3), Offer(ItemType::EyeLenses, 5)};
  UI_Handler::CurrentDayID = 2;
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_TRUE(lensMenu->gameObject()->activeSelf());
  EXPECT_EQ(Button(lensMenu, 5)->gameObject()->siblingIndex(), 2);
  EXPECT_EQ(Button(lensMenu, 3)->gameObject()->siblingIndex(), 3);
  EXPECT_TRUE(On(Button(lensMenu, 5)->New_Tag));
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_EQ(Button(lensMenu, 5)->gameObject()->siblingIndex(), 2) << "restored, then marked again";
  // Two and not four: the second opening starts its list of offered entries afresh instead of
  // adding to the first.
  EXPECT_EQ(lensMenu->tempUnlockItems.size(), 2u);
  // A day without an element, or a kind without offers, changes nothing.
  UI_Handler::CurrentDayID = 9;
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  // The table ends at day 3, so day 9 finds no element. The two entries counted here are still
  // those of day 2, which the opening leaves in place.
  EXPECT_EQ(lensMenu->tempUnlockItems.size(), 2u);
}

// The shown day stays at 2 throughout and only the saved day moves. While both are 2 the level is
// still being played and no tool is returned; once the save says 3, day 2 is done and its tool
// comes back.
TEST_F(DayTableTest, TheDaysToolIsOfferedOnlyOnceThatDaysLevelIsDone) {
  auto* hub = UI_Handler::Instance;
  auto* save = MakeShown("Save")->AddComponent<GameInfo_jsonData>();
  hub->_GameInfo_JsonData = save;
  Day(2)->unlockAbleTools = UnlockAbleTools::LipSticks;
  UI_Handler::CurrentDayID = 2;
  save->MainRootObj.CurrentDay = 2;
  EXPECT_EQ(days->Get_TodaysTool_ToUnlock(), UnlockAbleTools::None) << "during the level";
  save->MainRootObj.CurrentDay = 3;
  EXPECT_EQ(days->Get_TodaysTool_ToUnlock(), UnlockAbleTools::LipSticks);
}

// The necklace offer has no sub-menu in this scene and is still expected in the records, so
// unlocking must not depend on the item's menu being there.
TEST_F(DayTableTest, WatchingForTheDaysItemsUnlocksThemForGood) {
  menuObj->AddComponent<UnlockedItems_Data>();
  AddSubMenu<HairStyle_Button>(ItemType::HairStyle, 5);
  Wake();
  Day(1)->Prem_unlockableItems_Hairs = {Offer(ItemType::HairStyle, 4)};
  Day(1)->Prem_unlockableItems_Necklesses = {Offer(ItemType::Neckless, 2)};
  UI_Handler::CurrentDayID = 1;
  bw::GameObject* panelObj = Make("ItemsPanel");
  auto* panel = panelObj->AddComponent<UI_UnlockItems_Panel>();
  EXPECT_TRUE(panel->SetUpUnlockableItem());
  EXPECT_TRUE(panelObj->activeSelf());
  int done = 0;
  OnOfferPanelDone.Add([&] { ++done; });
  // Stands in for the answer of a watched advertisement. The unlock records are read straight
  // afterwards, while the closing of the panel and the done event are checked only after 0.3
  // seconds.
  panel->AdCallBack(true);
  EXPECT_TRUE(UnlockedItems_Data::Instance->Get_Unlock_Status(ItemType::HairStyle, 4));
  EXPECT_TRUE(UnlockedItems_Data::Instance->Get_Unlock_Status(ItemType::Neckless, 2));
  Advance(0.3f);
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_EQ(done, 1);
  // The handler holds a reference to the local counter, so it has to be removed before the test
  // returns.
  OnOfferPanelDone.Clear();
}

// The shipped menus and day table.
bw::Json Template(const std::string& name) {
  // A file that can't be read is recorded as a failure and gives an empty object. EXPECT is used
  // because gtest's ASSERT macros need a function that returns void.
  auto text = bw::ReadFileText(std::string(BW_SOURCE_DIR) + "/assets/templates/" + name);
  EXPECT_TRUE(text.ok()) << name;
  return text.ok() ? bw::Json::parse(text.value()) : bw::Json::object();
}
// Counts the entries of the first UI_ItemsInfoHolder among the components; a template without one
// counts as 0 and so fails its minimum.
int Entries(const bw::Json& subMenu) {
  for (const auto& c : subMenu["components"])
    if (c["type"] == "UI_ItemsInfoHolder") return static_cast<int>(c["collection"].size());
  return 0;
}

TEST(ShippedMenusTest, EveryMenuHasItsShadesAndStylesAndEveryDayOffersOneOrTwoOfThem) {
  // Smallest number of entries each menu file may have. These are lower limits, so a menu can grow
  // without a change here.
  const std::map<std::string, int> least = {
      {"foundation_light.json", 6}, {"foundation_dark.json", 6}, {"lipstick.json", 8}, {"blush.json", 6},
      {"eyeshadow.json", 6},        {"eyeshadow_gradients.json", 3}, {"eye_glitter.json", 3}, {"lenses.json", 6},
      {"lashes.json", 4},           {"hair.json", 6},            {"earrings.json", 4},   {"necklaces.json", 4},
      {"clothes.json", 19}};
  std::map<std::string, int> sizeOfKind;
  for (const auto& [file, n] : least) {
    bw::Json menu = Template("menus/" + file);
    EXPECT_GE(Entries(menu), n) << file;
    // Keyed by the name inside the template, not by the file name. That name has to match the
    // itemType text of the offers, as the day check below looks sizes up by it.
    sizeOfKind[menu["name"].get<std::string>()] = Entries(menu);
  }
  bw::Json table = Template("day_unlocks.json");
  ASSERT_EQ(table["children"].size(), 30u);
  // Each list in a day's data may hold offers of one kind only. The limit of one or two offers is
  // counted over these four lists together.
  const std::map<std::string, std::string> listKind = {{"Prem_unlockableItems_Lenses", "EyeLenses"},
                                                       {"Prem_unlockableItems_Hairs", "HairStyle"},
                                                       {"Prem_unlockableItems_EarRings", "EarRings"},
                                                       {"Prem_unlockableItems_Necklesses", "Neckless"}};
  for (const auto& day : table["children"]) {
    int offers = 0;
    const bw::Json& data = day["components"][0];
    for (const auto& [list, kind] : listKind) {
      // A day may leave out the lists it has no offers for.
      if (!data.contains(list)) continue;
      for (const auto& offer : data[list]) {
        ++offers;
        EXPECT_EQ(offer["itemType"], kind) << day["name"];
        // Ids start at 0, so a menu of 6 entries accepts 0 to 5. A kind that no menu above is
        // named after gets size 0 here, and its offers fail too.
        EXPECT_LT(offer["itemID"].get<int>(), sizeOfKind[kind]) << day["name"] << " offers an item its menu lacks";
      }
    }
    EXPECT_GE(offers, 1) << day["name"];
    EXPECT_LE(offers, 2) << day["name"];
  }
}

}  // namespace
}  // namespace game::test
