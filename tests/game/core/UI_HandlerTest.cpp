// The persistent hub: the day label, the five start-up steps, the one-hub rule, the staggered
// activation of an item sub-menu and the delayed actions.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/StaggeredMenu.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"

namespace game::test {
namespace {

// Checks how the hub wakes, starts up and runs work spread over several frames. Hub tests mostly
// build the hub on an object that is still asleep, set its flags and references, then show it and
// step the clock to see what each stage did. Much of what they read is static, such as the current
// day, the player name and the hub instance, so it belongs to no single hub. The activation tests
// pass in a recording menu instead of a real one, and the closing pair covers the canvas order.
struct DayCase {
  int day;
  const char* label;
};

class DayLabelTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayLabelTest, DayWithAtLeastTwoDigits) { EXPECT_EQ(UI_Handler::DayLabel(GetParam().day), GetParam().label); }

INSTANTIATE_TEST_SUITE_P(Days, DayLabelTest,
                         ::testing::Values(DayCase{1, "DAY 01"}, DayCase{7, "DAY 07"}, DayCase{9, "DAY 09"},
                                           DayCase{10, "DAY 10"}, DayCase{12, "DAY 12"}, DayCase{100, "DAY 100"}));

class UI_HandlerTest : public GameSceneTest {
 protected:
  // Returns the hub before it wakes, so the caller can still wire references. The persistence flag
  // must be in place before Show(), when the one-hub rule takes effect.
  UI_Handler* MakeHub(const std::string& name, bool persistent = true) {
    bw::GameObject* o = Make(name);
    auto* hub = o->AddComponent<UI_Handler>();
    hub->isPersistant = persistent;
    return hub;
  }
};

TEST_F(UI_HandlerTest, TheHubInOfficeHostsTheLoadingPanelAndADuplicateNever) {
  ASSERT_EQ(AssetsLoadingHost::Current, nullptr);
  auto* hub = MakeHub("Hub");
  hub->uI_AssetsLoading = MakeShown("AssetsLoading", hub->gameObject())->AddComponent<UI_AssetsLoading>();
  EXPECT_EQ(AssetsLoadingHost::Current, nullptr) << "set when the hub wakes";
  Show(hub->gameObject());
  ASSERT_EQ(AssetsLoadingHost::Current, hub);
  EXPECT_EQ(AssetsLoadingHost::Current->AssetsLoadingPanel(), hub->uI_AssetsLoading.get());
  auto* duplicate = MakeHub("Hub2");
  // The duplicate has no loading panel, so the panel would be lost if it took over as host. One
  // frame lets its removal go through.
  Show(duplicate->gameObject());
  Frames(1);
  EXPECT_EQ(AssetsLoadingHost::Current, hub) << "the duplicate removes itself and never hosts";
  // Losing the hub in office has to clear the static host too, or it would point at a destroyed
  // object.
  world->Destroy(hub->gameObject());
  Frames(1);
  EXPECT_EQ(AssetsLoadingHost::Current, nullptr);
}

TEST_F(UI_HandlerTest, InitializeDayNumberSetsTheDayAndItsLabel) {
  auto* hub = MakeHub("Hub", false);
  hub->InitializeDayNumber_UIInfo(9);
  EXPECT_EQ(UI_Handler::CurrentDayID, 9);
  EXPECT_EQ(UI_Handler::CurrentDayID_String, "DAY 09");
}

// Checks at 0.2, 0.35 and 0.6 s after waking bracket the steps: the day appears between the first
// two, the menu and the done flag by the third. With no save on the hub, the day becomes 1.
TEST_F(UI_HandlerTest, StartUpRunsItsStepsATenthOfASecondApart) {
  auto* hub = MakeHub("Hub");
  bw::GameObject* screenObj = MakeShown("GamePlay", hub->gameObject());
  hub->_UI_GamePlay = screenObj->AddComponent<UI_GamePlay>();
  bw::GameObject* menuObj = Make("MainMenu", hub->gameObject());
  menuObj->SetActive(false);
  hub->_UI_mainMenu = menuObj->AddComponent<UI_mainMenu>();
  Show(hub->gameObject());
  EXPECT_FALSE(screenObj->activeSelf()) << "enabling the hub hides the gameplay screen";
  Advance(0.2f);
  EXPECT_EQ(UI_Handler::CurrentDayID, 0) << "the day is set in the third step";
  Advance(0.15f);
  EXPECT_EQ(UI_Handler::CurrentDayID_String, "DAY 01");
  EXPECT_FALSE(hub->setUpDone());
  Advance(0.25f);
  EXPECT_TRUE(hub->setUpDone());
  EXPECT_TRUE(menuObj->activeSelf()) << "the last step opens the main menu";
  EXPECT_FALSE(screenObj->activeSelf()) << "the level waits for the start button";
  EXPECT_TRUE(DesignEvents().empty()) << "no stored player name, no returning-player event";
}

TEST_F(UI_HandlerTest, AReturningPlayerIsReportedOnce) {
  // Set before the hub wakes, since start-up decides on the event from the name. Comparing the
  // whole list later would expose a second report.
  UI_Handler::PlayerName = "Mia";
  auto* hub = MakeHub("Hub");
  Show(hub->gameObject());
  Advance(1.0f);
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:UserLoggedInAgain"});
}

TEST_F(UI_HandlerTest, StartUpTakesTheDayAndNameFromTheSaveOnTheHub) {
  bw::test::WriteText(data / "TestingFile.txt", R"({"PlayerName":"Mia","CurrentDay":7})");
  auto* hub = MakeHub("Hub");
  // Not assigned to _GameInfo_JsonData by the test: the hub has to find the component on its own
  // object, which the pointer comparison below confirms.
  auto* save = hub->gameObject()->AddComponent<GameInfo_jsonData>();
  Show(hub->gameObject());
  EXPECT_NE(save->Hub(), nullptr) << "the hub answers the save component";
  Advance(0.6f);
  EXPECT_EQ(hub->_GameInfo_JsonData.get(), save);
  EXPECT_EQ(UI_Handler::CurrentDayID, 7);
  EXPECT_EQ(UI_Handler::CurrentDayID_String, "DAY 07");
  EXPECT_EQ(save->Hub()->CurrentDayID_String(), "DAY 07");
  EXPECT_EQ(UI_Handler::PlayerName, "Mia");
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:UserLoggedInAgain"});
}

TEST_F(UI_HandlerTest, ASecondPersistentHubRemovesItselfAndTheFirstKeepsItsState) {
  auto* first = MakeHub("Hub");
  Show(first->gameObject());
  Advance(0.6f);
  first->Is20_SecCompleted = false;
  auto* second = MakeHub("Hub2");
  // The raw pointer dangles once the copy is destroyed; the Ref turns false instead, so it can
  // still be tested after the frames.
  bw::Ref<UI_Handler> secondRef(second);
  Show(second->gameObject());
  Frames(2);
  EXPECT_FALSE(secondRef) << "the copy is destroyed";
  EXPECT_EQ(UI_Handler::Instance, first);
  EXPECT_FALSE(first->Is20_SecCompleted);
  EXPECT_TRUE(world->IsPersistent(first->gameObject()));
}

TEST_F(UI_HandlerTest, DelayedActionsWaitTheirTime) {
  auto* hub = MakeHub("Hub", false);
  Show(hub->gameObject());
  int runs = 0;
  hub->StartRoutine(hub->PerformActionAfterDeley(0.5f, [&] { ++runs; }));
  Advance(0.4f);
  EXPECT_EQ(runs, 0);
  Advance(0.2f);
  EXPECT_EQ(runs, 1);
  // The wait is ten seconds, whatever the routine's name says: still false at 9.9 s, true by 10.1
  // s. Clearing the flag first ties the change to this routine.
  hub->Is20_SecCompleted = false;
  hub->StartRoutine(hub->DelayFor20Sec());
  Advance(9.9f, 0.05f);
  EXPECT_FALSE(hub->Is20_SecCompleted);
  Advance(0.2f, 0.05f);
  EXPECT_TRUE(hub->Is20_SecCompleted);
}

// A sub-menu that records what the activation does to it.
class FakeMenu : public StaggeredMenu {
 public:
  // Borrows the object and owns nothing. The menu is a plain C++ object, not a scene component, so
  // it must outlive the activation that calls it.
  FakeMenu(bw::GameObject* object, int entries, bool async) : object_(object), entries_(entries), async_(async) {}
  bw::GameObject* MenuObject() override { return object_; }
  void DisableScrollView() override { scrollDisabled = true; }
  // Keeps x alone; the start value of -1 tells a menu that was not placed from one moved to 720.
  void SetAnchoredPosition(float x, float y, float z) override { anchoredX = x; }
  int EntryCount() const override { return entries_; }
  void DeselectEntry(int index) override { log.push_back("deselect:" + std::to_string(index)); }
  void MoveEntryDown(int index) override {
    log.push_back("move:" + std::to_string(index));
    ++moved;
  }
  bool UsesAsyncActivation() const override { return async_; }

  bool scrollDisabled = false;
  float anchoredX = -1;
  int moved = 0;
  std::vector<std::string> log;

 private:
  bw::GameObject* object_;
  int entries_;
  bool async_;
};

struct StaggerCase {
  int entries;
  int shownAfter;  // entries processed when the menu appears; -1: never
};

class StaggeredActivationTest : public UI_HandlerTest, public ::testing::WithParamInterface<StaggerCase> {};

// With two to four entries the menu is visible once all but one are processed, as in 4 giving 3;
// from five on, once five are. With none or one it is not shown at all, yet the callback still
// runs once.
TEST_P(StaggeredActivationTest, MenuAppearsAtTheEnableIndex) {
  auto* hub = MakeHub("Hub", false);
  Show(hub->gameObject());
  bw::GameObject* menuObj = Make("Menu");
  FakeMenu menu(menuObj, GetParam().entries, /*async=*/true);
  int shownAfter = -1;
  int callbacks = 0;
  // The first entry is handled inside this call, before a frame passes, so the loop looks at the
  // menu before stepping.
  hub->AsyncActivationMethod(&menu, true, [&] { ++callbacks; });
  // Twenty frames outlast the largest case, nine entries at one per frame, and keep a missing
  // callback from hanging the test.
  for (int frame = 0; frame < 20 && callbacks == 0; ++frame) {
    if (shownAfter < 0 && menuObj->activeSelf()) shownAfter = menu.moved;
    Frames(1);
  }
  // The loop ends as soon as the callback has run, so a menu shown during that last frame has not
  // been looked at yet.
  if (shownAfter < 0 && menuObj->activeSelf()) shownAfter = menu.moved;
  EXPECT_EQ(shownAfter, GetParam().shownAfter);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(menu.moved, GetParam().entries);
  EXPECT_TRUE(menu.scrollDisabled);
  EXPECT_FLOAT_EQ(menu.anchoredX, 720) << "off screen to the right";
}

INSTANTIATE_TEST_SUITE_P(Entries, StaggeredActivationTest,
                         ::testing::Values(StaggerCase{0, -1}, StaggerCase{1, -1}, StaggerCase{2, 1}, StaggerCase{3, 2},
                                           StaggerCase{4, 3}, StaggerCase{5, 5}, StaggerCase{6, 5}, StaggerCase{9, 5}));

TEST_F(UI_HandlerTest, StaggeredActivationWalksEntriesOnePerFrameOrAllAtOnce) {
  auto* hub = MakeHub("Hub", false);
  Show(hub->gameObject());
  FakeMenu async(Make("A"), 3, true);
  hub->AsyncActivationMethod(&async, false, nullptr);
  EXPECT_EQ(async.log, (std::vector<std::string>{"deselect:0", "move:0"})) << "one entry, then a frame";
  Frames(1);
  EXPECT_EQ(async.moved, 2);
  Frames(1);
  EXPECT_EQ(async.moved, 3);
  EXPECT_FALSE(async.MenuObject()->activeSelf()) << "not shown when activate is false";

  FakeMenu sync(Make("B"), 6, false);
  int callbacks = 0;
  // No frame is stepped after this call, so the six moves, the callback and the showing must all
  // happen before it returns.
  hub->AsyncActivationMethod(&sync, true, [&] { ++callbacks; });
  EXPECT_EQ(sync.moved, 6) << "without asynchronous activation every entry is done at once";
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(sync.MenuObject()->activeSelf());
}

// The hub as the game scene ships it: no canvas on its own object; its interface draws on the
// gameplay screen's canvas, one level down. DisAbleEnable_Canvas puts that canvas at sorting
// order 2.
TEST_F(UI_HandlerTest, DisAbleEnable_CanvasReordersTheCanvasOfTheShippedHub) {
  // Drops the fixture's world first. Assigning the new one directly would finish building it
  // before the old one was destroyed, and the two would overlap while sharing the static hub
  // state.
  world.reset();
  bw::WorldOptions options;
  options.dataDir = data.path();
  options.assetsDir = BW_SOURCE_DIR "/assets";
  world = std::make_unique<bw::World>(options);
  auto loaded = bw::SceneLoader::LoadScene(*world, "scenes/game.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  UI_Handler* hub = UI_Handler::Instance;
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->_UI_GamePlay);
  EXPECT_EQ(hub->GetComponent<bw::Canvas>(), nullptr) << "the shipped hub has no canvas of its own";
  auto* canvas = hub->_UI_GamePlay->GetComponent<bw::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Without this, the final check could pass on a canvas that was at 2 from the start.
  ASSERT_NE(canvas->sortingOrder, 2);
  hub->DisAbleEnable_Canvas();
  EXPECT_EQ(canvas->sortingOrder, 2);
}

// The canvas sits on a child, but _UI_GamePlay is not set, so the hub must not search its children
// for one. The start order of 10 differs from the 2 that a reordering would write.
TEST_F(UI_HandlerTest, DisAbleEnable_CanvasWithoutTheHubsCanvasIsLoggedAndChangesNothing) {
  auto* hub = MakeHub("Hub", false);
  auto* other = MakeShown("Screen", hub->gameObject())->AddComponent<bw::Canvas>();
  other->sortingOrder = 10;
  Show(hub->gameObject());
  bw::Log::ClearLines();
  hub->DisAbleEnable_Canvas();
  EXPECT_EQ(other->sortingOrder, 10) << "only the canvas the hub names is reordered";
  EXPECT_TRUE(bw::Log::Contains("no canvas"));
}

}  // namespace
}  // namespace game::test
