// The day's look: which template a day plays (days past the authored ones come round again with
// a new customer), the content loader building it with the day and its hearts and ending the
// loading panel, the day label, and the shipped day table and heart table.
#include <gtest/gtest.h>

#include <filesystem>

#include "DaysFixture.h"
#include "game/core/ContentController.h"
#include "game/core/DayLevelTable.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_Base1.h"
#include "game/days/Task_GoOnDate.h"
#include "game/days/UI_DayCard.h"
#include "game/days/UI_NewCustomer.h"
#include "platform/scene/Json.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Entries end with the date unless told otherwise, so only the exceptions in the tables below
// spell out the flag.
DayLevelTable::DayLook Look(std::string level, int customer, bool date = true) { return {std::move(level), customer, date}; }

// With three entries, the entry is (day - 1) % 3 and the round is (day - 1) / 3, and the round is
// added to the entry's own customer. Day 6 gives entry 2, round 1 and customer 2 + 1 = 3; day 301
// gives entry 0, round 100 and customer 100. The table does not wrap the customer; whoever uses
// the number does that.
TEST(DayLevelTableTest, DaysPastTheAuthoredOnesComeRoundAgainWithTheNextCustomer) {
  DayLevelTable table;
  table.Days = {Look("templates/a.json", 0), Look("templates/b.json", 1), Look("templates/c.json", 2, false)};
  struct Case {
    int day;
    const char* level;
    int customer, round, entry;
    bool date;
  };
  const Case cases[] = {{1, "templates/a.json", 0, 0, 0, true},  {3, "templates/c.json", 2, 0, 2, false},
                        {4, "templates/a.json", 1, 1, 0, true},  {6, "templates/c.json", 3, 1, 2, false},
                        {7, "templates/a.json", 2, 2, 0, true},  {301, "templates/a.json", 100, 100, 0, true}};
  for (const Case& c : cases) {
    auto look = table.LookOfDay(c.day);
    ASSERT_TRUE(look) << "day " << c.day;
    EXPECT_EQ(look->level, c.level) << "day " << c.day;
    EXPECT_EQ(look->customer, c.customer) << "day " << c.day;
    EXPECT_EQ(look->round, c.round) << "day " << c.day;
    EXPECT_EQ(look->entry, c.entry) << "day " << c.day;
    EXPECT_EQ(look->date, c.date) << "day " << c.day;
  }
  // Days below 1 give no look instead of a negative index.
  EXPECT_FALSE(table.LookOfDay(0)) << "days start at 1";
  EXPECT_FALSE(table.LookOfDay(-3));
  EXPECT_FALSE(DayLevelTable{}.LookOfDay(1)) << "an empty table has no look";
}

TEST(DayLevelTableTest, AnEmptyTableOrAnEntryWithoutATemplateIsAContentError) {
  DayLevelTable table;
  EXPECT_FALSE(table.ValidateFields().ok());
  table.Days = {Look("templates/a.json", 0), Look("", 0)};
  auto status = table.ValidateFields();
  ASSERT_FALSE(status.ok());
  // The message counts days from 1, so the entry at index 1 is reported as day 2.
  EXPECT_NE(status.message().find("day 2"), std::string::npos) << status.message();
  // Differs from the accepted entry below only in its customer, so the negative number alone is
  // what is refused.
  table.Days = {Look("templates/a.json", -1)};
  EXPECT_FALSE(table.ValidateFields().ok());
  table.Days = {Look("templates/a.json", 0)};
  EXPECT_TRUE(table.ValidateFields().ok());
}

// Two digits is the least width and not a limit: 5 is padded to 05, while 100 keeps all three.
TEST(DayLabelTest, TheDayLabelIsDayAndAtLeastTwoDigits) {
  const std::pair<int, const char*> cases[] = {{1, "DAY 01"}, {5, "DAY 05"}, {9, "DAY 09"},
                                               {10, "DAY 10"}, {30, "DAY 30"}, {31, "DAY 31"}, {100, "DAY 100"}};
  for (auto [day, label] : cases) EXPECT_EQ(UI_Handler::DayLabel(day), label) << day;
}

// The content loader over a day table of two looks written into the test's assets.
class DayContentTest : public DaysTest {
 protected:
  // Both entries use one template and differ only in customer and date flag, so a difference
  // between two loaded days comes from the table. The heart table has three days against two
  // looks, which lets a test go past either of them. The table and the task path are handed to the
  // loader before any load.
  DayContentTest() {
    // HeartCount 7 is in no heart table here, so a level that still shows 7 was never given its
    // day's count. ActualLevelID 1 likewise has to be replaced for any day but the first.
    WriteTemplate("templates/look.json", R"({"name": "Look", "components": [{"type": "Level_Base1", "ActualLevelID": 1,
        "HeartCount": 7, "Alltasks": [{"ref": "Paint", "type": "Task_Base"}]}],
        "children": [{"name": "Paint", "components": [{"type": "Task_Base"}]}]})");
    WriteTemplate("templates/date_task.json", R"({"name": "GoOnDate", "components": [{"type": "Task_GoOnDate"}]})");
    WriteTemplate("templates/not_a_level.json", R"({"name": "Plain"})");
    WriteSave(1, 300);
    MakeHub(true);
    MakeRefs({120, 400, 2000});
    bw::GameObject* tableObj = Make("DayLevels");
    table = tableObj->AddComponent<DayLevelTable>();
    table->Days = {Look("templates/look.json", 0), Look("templates/look.json", 1, false)};
    Show(tableObj);
    managerObj = MakeShown("LevelManager");
    manager = managerObj->AddComponent<LevelManager>();
    loader = managerObj->AddComponent<ContentController>();
    loader->_DayLevelTable = table;
    loader->DateTask = "templates/date_task.json";
  }

  // Loads a day and returns the level it made (null when none).
  Level_Base1* Load(int day) {
    // Set to the state of an unfinished load, so a panel that is found released was released by
    // this load and not by an earlier one.
    panel->KeepWaiting = true;
    panel->LoadingWasSuccess = false;
    loader->LoadContent(day);
    Frames(1);
    // The level is taken from the manager and not from the loader, so the tests see what the rest
    // of the game would find there.
    bw::GameObject* level = manager->CurrentLevelObj.get();
    return level ? level->GetComponent<Level_Base1>() : nullptr;
  }

  DayLevelTable* table{};
  bw::GameObject* managerObj{};
  LevelManager* manager{};
  ContentController* loader{};
};

// The template says level 1 with 7 hearts; day 2 must replace both. Its table entry has the date
// flag off, so the template's one task stays the only one.
TEST_F(DayContentTest, ADayBuildsItsLookWithTheDayAndItsHeartsAndEndsTheLoadingPanel) {
  Level_Base1* level = Load(2);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(panel->KeepWaiting);
  EXPECT_TRUE(panel->LoadingWasSuccess);
  EXPECT_EQ(level->ActualLevelID, 2);
  EXPECT_FALSE(level->gameObject()->activeSelf()) << "the gameplay screen shows it";
  EXPECT_EQ(level->gameObject()->parent(), managerObj);
  EXPECT_EQ(level->TaskCount(), 1) << "day 2's look does not end with the date";

  // The loader leaves the level hidden, and the heart count is checked only after the level has
  // been shown and has run two frames.
  level->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(level->HeartCount, 400) << "the heart table's count of day 2";
}

// The template brings one task and the loader appends the date, which makes two. The order
// matters, because the date closes the day. Its object sits under the level and so goes away with
// it.
TEST_F(DayContentTest, ALookThatEndsWithTheDateGetsTheDateAsItsLastTask) {
  Level_Base1* level = Load(1);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->TaskCount(), 2);
  EXPECT_NE(dynamic_cast<Task_GoOnDate*>(level->Alltasks.back().get()), nullptr);
  EXPECT_EQ(level->Alltasks.back()->gameObject()->parent(), level->gameObject());
}

// Day 5 over two looks is entry 4 % 2 = 0 in round 4 / 2 = 2. The heart table does not come round
// like the looks: past its three days it stays on the last count, and the day card must give the
// same number as the level.
TEST_F(DayContentTest, ADayPastTheTablesComesRoundAndKeepsTheTopHeartCount) {
  Level_Base1* level = Load(5);  // two looks: day 5 plays the first look in its third round
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->ActualLevelID, 5);
  EXPECT_EQ(level->TaskCount(), 2) << "the first look, with its date";
  level->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(level->HeartCount, 2000) << "past the heart table: its last count, not the template's 7";
  EXPECT_EQ(UI_DayCard::HeartsOfDay(5), 2000);
  EXPECT_EQ(UI_DayCard::HeartsOfDay(1), 120);
}

TEST_F(DayContentTest, ANewLoadReplacesTheLastLevel) {
  Level_Base1* first = Load(1);
  ASSERT_NE(first, nullptr);
  // A bw::Ref turns null when its object is destroyed, which a raw pointer cannot show; `first`
  // must not be used after the second load.
  bw::Ref<bw::GameObject> firstObj(first->gameObject());
  Level_Base1* second = Load(2);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(firstObj) << "the earlier level is gone";
  int levels = 0;
  for (const auto& child : managerObj->children())
    if (child->GetComponent<Level_Base1>()) ++levels;
  EXPECT_EQ(levels, 1);
}

// Day 1 names a file that was never written, day 2 a valid template without a level component.
// Both must release the panel and leave success unset, since a panel left waiting would hold the
// player there.
TEST_F(DayContentTest, AMissingTemplateOrOneWithoutALevelFailsTheLoadAtOnce) {
  table->Days = {Look("templates/missing.json", 0), Look("templates/not_a_level.json", 0)};
  for (int day : {1, 2}) {
    EXPECT_EQ(Load(day), nullptr) << day;
    EXPECT_FALSE(panel->KeepWaiting) << "day " << day << ": the panel is not left waiting";
    EXPECT_FALSE(panel->LoadingWasSuccess) << day;
  }
  loader->_DayLevelTable = nullptr;
  EXPECT_EQ(Load(1), nullptr);
  EXPECT_FALSE(panel->LoadingWasSuccess) << "no table, no look";
  // Day 0 is below the first day and has no look in any table.
  EXPECT_EQ(Load(0), nullptr);
}

// The main menu's DAY path: LoadLevel asks the loader for the hub's day, not the DIY level.
TEST_F(DayContentTest, TheMainMenusLoadLevelAsksForTheDaysLook) {
  bw::GameObject* menuObj = Make("MainMenu", hubObj);
  auto* menu = menuObj->AddComponent<UI_mainMenu>();
  hub->_UI_mainMenu = menu;
  // Set to the wrong mode first, so LoadLevel has to clear it itself.
  ReferenceManager::IsDIYLevel = true;
  hub->InitializeDayNumber_UIInfo(2);
  menu->LoadLevel();
  EXPECT_FALSE(ReferenceManager::IsDIYLevel);
  // The level is looked for after 0.4 s instead of at once, so the menu may take a short moment
  // before it asks for the load.
  Advance(0.4f);
  ASSERT_NE(manager->CurrentLevelObj.get(), nullptr);
  EXPECT_EQ(manager->CurrentLevelObj->GetComponent<Level_Base1>()->ActualLevelID, 2);
  EXPECT_TRUE(panel->LoadingWasSuccess);
}

// A finished day's look moves the save to the next day, opening the gallery on day 2, the room on
// day 5 and DIY on day 30, and the DAY card follows the hub's day.
TEST_F(DayContentTest, AFinishedLookAdvancesTheDayAndItsUnlocksAndTheCardFollows) {
  // The save moves to day + 1, and that new day decides the unlocks: finishing 1 opens the
  // gallery, finishing 4 the room and finishing 29 DIY. The cases run in rising order on one save,
  // and what an earlier case opened has to stay open.
  bw::GameObject* cardObj = Make("DayCard");
  auto* card = cardObj->AddComponent<UI_DayCard>();
  card->DayLabel = MakeShown("Label", cardObj)->AddComponent<bw::Text>();
  card->HeartsLabel = MakeShown("Hearts", cardObj)->AddComponent<bw::Text>();
  Show(cardObj);
  struct Case {
    int day;
    bool gallery, room, diy;
  };
  const Case cases[] = {{1, true, false, false}, {4, true, true, false}, {29, true, true, true}};
  for (const Case& c : cases) {
    hub->InitializeDayNumber_UIInfo(c.day);
    Frames(1);
    EXPECT_EQ(card->DayLabel->text, UI_Handler::DayLabel(c.day));
    save->AddCurrentLevelData();
    auto saved = SavedRoot();
    EXPECT_EQ(saved.CurrentDay, c.day + 1);
    EXPECT_EQ(saved.IsArtGalleryUnlocked, c.gallery) << c.day;
    EXPECT_EQ(saved.IsRoomDecoreUnlocked, c.room) << c.day;
    EXPECT_EQ(saved.Is_DIY_Unlocked, c.diy) << c.day;
    // The hub does not follow the save by itself here; the test passes it the new day, and the
    // card picks that up in the next frame.
    hub->InitializeDayNumber_UIInfo(save->GetUnlocked_Day());
    Frames(1);
    EXPECT_EQ(card->DayLabel->text, UI_Handler::DayLabel(c.day + 1));
  }
  EXPECT_EQ(card->DayLabel->text, "DAY 30");
  EXPECT_EQ(card->HeartsLabel->text, "2000 Likes") << "past the three-day heart table of this scene";
}

TEST_F(DayContentTest, TheNewCustomerCardIntroducesTheDaysCustomerAndStepsAside) {
  table->Days = {Look("templates/look.json", 0), Look("templates/look.json", 2)};
  bw::GameObject* cardObj = Make("NewCustomer");
  auto* card = cardObj->AddComponent<UI_NewCustomer>();
  card->NameObj = MakeShown("Name", cardObj)->AddComponent<bw::Text>();
  card->CustomerNumber_text = MakeShown("Number", cardObj)->AddComponent<bw::Text>();
  card->Customers = {{"Ava", {}}, {"Zoe", {}}, {"Nia", {}}};
  card->ShowSeconds = 2;
  // Day 2: the table's customer 2; day 3: the first look's second round, customer 0 + 1.
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "Ava", "Customer #01"}, {2, "Nia", "Customer #02"}, {3, "Zoe", "Customer #03"}, {4, "Ava", "Customer #04"}};
  // Day 3 is entry 0 in round 1, customer 0 + 1, Zoe. Day 4 is entry 1 in round 1, customer 2 + 1
  // = 3, which wraps over the three names to Ava. The printed number is the day and not the
  // customer.
  for (auto [day, name, number] : cases) {
    hub->InitializeDayNumber_UIInfo(day);
    card->Activate();
    EXPECT_TRUE(cardObj->activeSelf());
    EXPECT_EQ(card->NameObj->text, name) << day;
    EXPECT_EQ(card->CustomerNumber_text->text, number);
    // Just past ShowSeconds, so the card has to hide on its own timer.
    Advance(2.1f);
    EXPECT_FALSE(cardObj->activeSelf()) << "the card steps aside by itself";
  }
}

// The shipped content: 30 authored days, every one naming a template that exists, and a heart
// table of 30 days rising from 120 to 2,000.
TEST(ShippedDaysTest, ThirtyAuthoredDaysAndAHeartTableFrom120To2000) {
  const std::filesystem::path assets = BW_SOURCE_DIR "/assets";
  auto days = bw::Json::parse(bw::ReadFileText(assets / "templates/day_levels.json").value());
  const auto& list = days["components"][0]["Days"];
  ASSERT_EQ(list.size(), 30u);
  for (const auto& d : list)
    EXPECT_TRUE(std::filesystem::exists(assets / d["level"].get<std::string>())) << d.dump();

  auto scene = bw::Json::parse(bw::ReadFileText(assets / "scenes/game.json").value());
  // The heart table is found by its component type wherever it sits in the scene. If none is found
  // the list stays empty, and the size assertion stops the test before front() and back() are
  // read.
  std::vector<int> hearts;
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", bw::Json::array()))
      if (c.value("type", "") == "LevelHeartCount_Info") hearts = c["AllheartCount_Info"].get<std::vector<int>>();
  ASSERT_EQ(hearts.size(), 30u);
  EXPECT_EQ(hearts.front(), 120);
  EXPECT_EQ(hearts.back(), 2000);
  // Each day must ask for strictly more hearts than the one before; the index starts at 0, so `i +
  // 1` is the day named on a failure.
  for (size_t i = 1; i < hearts.size(); ++i) EXPECT_GT(hearts[i], hearts[i - 1]) << "day " << i + 1;
}

}  // namespace
}  // namespace game::test
