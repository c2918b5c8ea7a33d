// The Next protocol of the gameplay screen: the delayed showing and its cancellation, what a
// press does with and without an action, the item analytics of a press, and the caption.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/resources/ResourcesLoader.h"
#include "game/screens/UI_GamePlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Drives the gameplay screen and its Next button on a simulated clock, so delays are checked by
// stepping time instead of waiting. The fixture builds a reference manager, the screen and a
// hidden Next button wired into it. Tests then ask for Next, step the world, and press it by code
// or through the button's stored call. The reference manager carries what a press reports, while
// the screen holds the pending showing and the action.
class UI_GamePlayTest : public GameSceneTest {
 protected:
  UI_GamePlayTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    screenObj = MakeShown("GamePlay");
    screen = screenObj->AddComponent<UI_GamePlay>();
    nextObj = MakeShown("NextButton", screenObj);
    next = nextObj->AddComponent<bw::Button>();
    screen->NextButton = next;
    nextObj->SetActive(false);
  }
  // Waits 0.6 s, a little over the half-second delay. A failing ASSERT leaves just this helper;
  // the calling test carries on.
  void ShowNextNow() {
    screen->EnableNextButton();
    Advance(0.6f);
    ASSERT_TRUE(screen->NextShown());
  }

  ReferenceManager* refs{};
  bw::GameObject* screenObj{};
  bw::GameObject* nextObj{};
  UI_GamePlay* screen{};
  bw::Button* next{};
};

// Requests at given times (seconds from the first), and whether Next is shown at given times.
struct TimingCase {
  const char* name;
  // Keep both lists in ascending time: the test walks each with a cursor that only moves forward.
  std::vector<std::pair<float, bool>> requests;  // time, enable (true) or disable (false)
  std::vector<std::pair<float, bool>> shownAt;
};

class NextTimingTest : public UI_GamePlayTest, public ::testing::WithParamInterface<TimingCase> {};

// Requests due in a frame are applied before its checks, and the clock is stepped last. With
// enables at 0 and 0.3 s the delay restarts, so Next is due at 0.8 s: hidden at 0.56 and 0.75,
// shown at 0.86.
TEST_P(NextTimingTest, ShowsHalfASecondAfterTheLastEnableUnlessDisabled) {
  const TimingCase& c = GetParam();
  constexpr float dt = 0.01f;
  size_t nextRequest = 0, nextCheck = 0;
  for (int frame = 0; frame <= 200 && nextCheck < c.shownAt.size(); ++frame) {
    float t = frame * dt;
    // Half a step of tolerance absorbs float rounding, so a request at 0.3 s runs in frame 30 even
    // if 30 * 0.01f comes out slightly below 0.3f.
    while (nextRequest < c.requests.size() && c.requests[nextRequest].first <= t + dt / 2) {
      if (c.requests[nextRequest].second)
        screen->EnableNextButton();
      else
        screen->DisEnableNextButton();
      ++nextRequest;
    }
    while (nextCheck < c.shownAt.size() && c.shownAt[nextCheck].first <= t + dt / 2) {
      EXPECT_EQ(screen->NextShown(), c.shownAt[nextCheck].second) << c.name << " at " << c.shownAt[nextCheck].first;
      ++nextCheck;
    }
    world->Step(dt);
  }
  // The loop stops after two seconds of frames; a check timed later than that would be skipped
  // silently without this count.
  EXPECT_EQ(nextCheck, c.shownAt.size());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NextTimingTest,
    ::testing::Values(
        TimingCase{"one enable", {{0, true}}, {{0.45f, false}, {0.56f, true}}},
        TimingCase{"two enables 0.3 s apart", {{0, true}, {0.3f, true}}, {{0.56f, false}, {0.75f, false}, {0.86f, true}}},
        TimingCase{"disable 0.2 s after enable", {{0, true}, {0.2f, false}}, {{0.6f, false}, {1.5f, false}}},
        TimingCase{"enable again after a disable", {{0, true}, {0.2f, false}, {0.4f, true}}, {{0.85f, false}, {0.96f, true}}},
        TimingCase{"disable hides a shown button at once", {{0, true}, {0.7f, false}}, {{0.65f, true}, {0.71f, false}}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "one enable" becomes
      // "one_enable". Names must stay distinct after the conversion.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The showing is still pending when the screen goes off at 0.2 s. The further second is twice the
// delay, long enough for a surviving showing to appear.
TEST_F(UI_GamePlayTest, HidingTheScreenDropsAPendingShowing) {
  screen->EnableNextButton();
  Advance(0.2f);
  screenObj->SetActive(false);
  screenObj->SetActive(true);
  Advance(1.0f);
  EXPECT_FALSE(screen->NextShown());
  EXPECT_FALSE(screen->NextPending());
}

TEST_F(UI_GamePlayTest, PressWithoutActionOnlyReportsAndClearsTheRecord) {
  ShowNextNow();
  refs->allowUseTaskName = false;
  refs->UIItemType = 19;  // hair styles: reported on Next
  refs->appliedItemInfoo = {"Level_1", "Hair", "HairStyle_id_3"};
  screen->ForcepressNextButton();
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:Level_1:Hair:HairStyle_id_3"});
  EXPECT_TRUE(refs->appliedItemInfoo.empty());
  EXPECT_TRUE(refs->Allready_PressedBYPLayerInteraction);
  EXPECT_TRUE(screen->NextShown()) << "without an action the button stays";
}

// The second press comes while Next is already hidden and still runs the action, so a forced press
// does not depend on the button being visible.
TEST_F(UI_GamePlayTest, PressWithAnActionRunsItHidesNextAndKeepsTheAction) {
  int runs = 0;
  screen->SetNextButtonAction([&] { ++runs; });
  ShowNextNow();
  screen->ForcepressNextButton();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(screen->NextShown());
  screen->ForcepressNextButton();
  EXPECT_EQ(runs, 2) << "nextAction stays set after a press";
  EXPECT_TRUE(DesignEvents().empty()) << "no applied item, nothing to report";
}

// Passing false runs the action and keeps it; true runs it and drops it. The third press finds no
// action, so the count stays at 2.
TEST_F(UI_GamePlayTest, PressWithClearActionRunsTheActionOnceAndForgetsIt) {
  int runs = 0;
  screen->SetNextButtonAction([&] { ++runs; });
  screen->ForcepressNextButton(false);
  EXPECT_TRUE(screen->nextAction);
  screen->ForcepressNextButton(true);
  EXPECT_FALSE(screen->nextAction);
  screen->ForcepressNextButton(true);
  EXPECT_EQ(runs, 2);
}

// The new action is set while the old one is still on the call stack. It must neither run in that
// same press nor be lost when the press ends.
TEST_F(UI_GamePlayTest, AnActionMayReplaceItselfWhileItRuns) {
  std::vector<int> runs;
  screen->SetNextButtonAction([&] {
    runs.push_back(1);
    screen->SetNextButtonAction([&] { runs.push_back(2); });
  });
  screen->ForcepressNextButton();
  screen->ForcepressNextButton();
  EXPECT_EQ(runs, (std::vector<int>{1, 2}));
}

TEST_F(UI_GamePlayTest, TheSceneWiredButtonPressesNext) {
  int runs = 0;
  screen->SetNextButtonAction([&] { ++runs; });
  // The stored call names its method by text, so renaming the method without changing such strings
  // gives no compile error.
  next->onClick.persistentCalls.push_back({screen, "ForcepressNextButton"});
  ShowNextNow();
  EXPECT_TRUE(next->ScriptPress());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(screen->NextShown());
}

struct ItemEventCase {
  const char* name;
  int itemType;
  std::vector<std::string> record;
  std::vector<std::string> expected;
};

class NextItemEventTest : public UI_GamePlayTest, public ::testing::WithParamInterface<ItemEventCase> {};

// Eye and lip styles are reported under the style name held by the reference manager, not the id
// in the record: type 2 turns EyekmakeUp_Style_id_4_rwd into EyeStyle_4_rwd, keeping the suffix.
// Lenses keep their record id. The record is emptied even when nothing is reported, so it cannot
// leak into a later press.
TEST_P(NextItemEventTest, ReportsStylesAndItemsButNotColours) {
  refs->allowUseTaskName = false;
  refs->EyeMakeupStyle = "EyeStyle_4";
  refs->LipsMakeupStyle = "LipStyle_2";
  refs->UIItemType = GetParam().itemType;
  refs->appliedItemInfoo = GetParam().record;
  screen->ForcepressNextButton();
  EXPECT_EQ(DesignEvents(), GetParam().expected);
  EXPECT_TRUE(refs->appliedItemInfoo.empty());
}

// These names reach GoogleTest unconverted, so a new case needs one made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NextItemEventTest,
    ::testing::Values(
        ItemEventCase{"lipstick_shade", 16, {"Level_2", "Lips", "LipStick_Shades_id_1"}, {}},
        ItemEventCase{"no_menu", 0, {"Level_2", "Lips", "x"}, {}},
        ItemEventCase{"eyeliner_glitter", 91, {"Level_2", "Eyes", "x"}, {}},
        ItemEventCase{"eye_style", 2, {"Level_2", "Eyes", "EyekmakeUp_Style_id_4"}, {"GameDataV3:Level_2:Eyes:EyeStyle_4"}},
        ItemEventCase{"eye_style_rewarded", 2, {"Level_2", "Eyes", "EyekmakeUp_Style_id_4_rwd"},
                      {"GameDataV3:Level_2:Eyes:EyeStyle_4_rwd"}},
        ItemEventCase{"lip_style", 15, {"Level_2", "Lips", "LipStickmakeUp_Style_id_2"}, {"GameDataV3:Level_2:Lips:LipStyle_2"}},
        ItemEventCase{"lenses", 12, {"Level_2", "Lens", "EyeLenses_id_7"}, {"GameDataV3:Level_2:Lens:EyeLenses_id_7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UI_GamePlayTest, PressForgetsTheLoadersReleaseList) {
  auto* loader = MakeShown("Loader")->AddComponent<ResourcesLoader>();
  auto* r = MakeShown("R")->AddComponent<bw::SpriteRenderer>();
  loader->spritesToUnload.emplace_back(r);
  screen->ForcepressNextButton();
  EXPECT_TRUE(loader->spritesToUnload.empty());
}

// The DIY flag wins over the day, which is still 12 at the second call. Both values are static, so
// they belong to the process and not to this test's world.
TEST_F(UI_GamePlayTest, CaptionNamesTheDayOrDiy) {
  auto* text = MakeShown("Caption", screenObj)->AddComponent<bw::Text>();
  screen->DaysInfo_Text = text;
  UI_Handler::CurrentDayID = 12;
  screen->InitializeLevel_UIInfo();
  EXPECT_EQ(text->text, "Level 12");
  ReferenceManager::IsDIYLevel = true;
  screen->InitializeLevel_UIInfo();
  EXPECT_EQ(text->text, "DIY");
}

// DeactivatemainMenu() acts on the gameplay screen's own object, whatever its name suggests, and
// the flag falls with it.
TEST_F(UI_GamePlayTest, BetweenLevelFollowsTheScreensEnabledState) {
  EXPECT_TRUE(refs->is_Betweenlevel);
  screenObj->SetActive(false);
  EXPECT_FALSE(refs->is_Betweenlevel);
  screenObj->SetActive(true);
  EXPECT_TRUE(refs->is_Betweenlevel);
  screen->DeactivatemainMenu();
  EXPECT_FALSE(refs->is_Betweenlevel);
  EXPECT_FALSE(screenObj->activeSelf());
}

}  // namespace
}  // namespace game::test
