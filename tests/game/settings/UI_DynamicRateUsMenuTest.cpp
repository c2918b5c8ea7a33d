// The rate-us dialog: the panels each type shows, a star press lighting the stars one by one and
// then opening the store or the local-review panel, and the status each way out records.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/persistence/GamePrefs.h"
#include "game/settings/UI_DynamicRateUsMenu.h"
#include "game/settings/UI_DynamicRateUsMenu_Stars.h"

namespace game::test {
namespace {

// Builds a whole dialog in code, opens it with Activate and presses its stars or buttons through
// their methods, then checks which panels are visible, how many stars are lit and what was stored.
// A star press sets the static UserRating and starts a timed run, so the tests advance the clock
// before looking for the next panel, while the buttons that leave the dialog take effect at once.
// The rating and the status preference live outside the fixture, so a test sets them itself before
// relying on them.
class RateUsTest : public GameSceneTest {
 protected:
  RateUsTest() {
    dialog = Make("RateUs");
    menu = dialog->AddComponent<UI_DynamicRateUsMenu>();
    auto panelObj = [&](const char* name) {
      bw::GameObject* o = MakeShown(name, dialog);
      return o;
    };
    menu->MainRateUSPanel = panelObj("Main");
    menu->CommonPanel = panelObj("Common");
    menu->RateUs_LaterPanel = panelObj("Later");
    menu->WeAppreciate_TakeLocalreview = panelObj("Local");
    menu->WeAppreciate_TakeAppStoreNative = panelObj("Store");
    menu->reviewPanel = panelObj("Review");
    menu->LaterButton = panelObj("LaterButton");
    menu->Ratingpanel_Starts = Row("RatingStars", menu->RateUs_LaterPanel.get());
    menu->LocalReviewpanel_Starts = Row("LocalStars", menu->WeAppreciate_TakeLocalreview.get());
    menu->Reviewpanel_Starts = Row("ReviewStars", menu->reviewPanel.get());
    menu->RateUSFinish_Event = [this] { ++finished; };
    Show(dialog);
    // Shown once with its references wired and then closed, so that a test can see Activate open
    // it.
    dialog->SetActive(false);
  }
  UI_DynamicRateUsMenu_Stars* Row(const std::string& name, bw::GameObject* parent) {
    bw::GameObject* o = MakeShown(name, parent);
    auto* row = o->AddComponent<UI_DynamicRateUsMenu_Stars>();
    // Five stars per row, which is also the upper limit the clamping test expects for a rating.
    for (int i = 0; i < 5; ++i) row->Stars_Gold.emplace_back(MakeShown("Star" + std::to_string(i), o));
    return row;
  }
  // Takes the parents into account: the panels are created active, and one under a closed dialog
  // must not count as shown.
  bool Shown(const bw::Ref<bw::GameObject>& o) const { return o->activeInHierarchy(); }

  bw::GameObject* dialog{};
  UI_DynamicRateUsMenu* menu{};
  int finished = 0;
};

TEST_F(RateUsTest, TheRatingPanelShowsUnlitStarsTheLaterButtonAndTheCommonPanel) {
  menu->Activate(RateUsMenuType::RatingPanel);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(Shown(menu->MainRateUSPanel));
  EXPECT_TRUE(Shown(menu->CommonPanel));
  EXPECT_TRUE(Shown(menu->RateUs_LaterPanel));
  EXPECT_TRUE(Shown(menu->LaterButton));
  EXPECT_FALSE(Shown(menu->WeAppreciate_TakeLocalreview));
  EXPECT_FALSE(Shown(menu->WeAppreciate_TakeAppStoreNative));
  EXPECT_FALSE(Shown(menu->reviewPanel));
  EXPECT_EQ(menu->Ratingpanel_Starts->LitCount(), 0);
}

TEST_F(RateUsTest, TheFourthStarLightsFourStarsThenOpensTheStorePanel) {
  menu->Activate(RateUsMenuType::RatingPanel);
  UI_DynamicRateUsMenu_Stars* row = menu->Ratingpanel_Starts.get();
  row->ChoseStars4();
  // The rating is stored by the press itself, before the stars have finished lighting.
  EXPECT_EQ(UI_DynamicRateUsMenu::UserRating, 4);
  EXPECT_FALSE(Shown(menu->LaterButton));
  // One star at once, then one every 0.1 s: four within 0.3 s.
  const std::pair<float, int> lit[] = {{0.0f, 1}, {0.1f, 2}, {0.1f, 3}, {0.1f, 4}};
  for (const auto& [wait, count] : lit) {
    Advance(wait, 0.005f);
    EXPECT_EQ(row->LitCount(), count);
  }
  // This is 0.5 s after the press but only 0.2 s after the fourth star, so the panel must still be
  // closed. The next 0.06 s brings the pause to 0.26 s, just past its end.
  Advance(0.2f, 0.005f);
  EXPECT_FALSE(Shown(menu->WeAppreciate_TakeAppStoreNative));
  Advance(0.06f, 0.005f);  // 0.25 s after the last star
  EXPECT_TRUE(Shown(menu->WeAppreciate_TakeAppStoreNative));
  EXPECT_TRUE(Shown(menu->CommonPanel));
  EXPECT_FALSE(Shown(menu->WeAppreciate_TakeLocalreview));
  EXPECT_FALSE(Shown(menu->RateUs_LaterPanel));
}

TEST_F(RateUsTest, TheThirdStarOpensTheLocalReviewPanelShowingThreeStars) {
  menu->Activate(RateUsMenuType::RatingPanel);
  menu->Ratingpanel_Starts->ChoseStars(3);
  // Three stars light at 0, 0.1 and 0.2 s and the panel follows 0.25 s later, at about 0.45 s, so
  // half a second covers the run.
  Advance(0.5f);
  EXPECT_TRUE(Shown(menu->WeAppreciate_TakeLocalreview));
  EXPECT_FALSE(Shown(menu->WeAppreciate_TakeAppStoreNative));
  EXPECT_FALSE(Shown(menu->CommonPanel));
  EXPECT_EQ(menu->LocalReviewpanel_Starts->LitCount(), 3);
  // Moving on to another panel is not a way out, so the finish event has not run yet.
  EXPECT_EQ(finished, 0);
}

TEST_F(RateUsTest, EachWayOutRecordsItsStatusClosesAndRunsTheFinishEvent) {
  struct Case {
    const char* name;
    void (UI_DynamicRateUsMenu::*press)();
    int status;
  };
  const Case cases[] = {
      {"later", &UI_DynamicRateUsMenu::RateUsLater_ButonPressed, 1},
      {"not now", &UI_DynamicRateUsMenu::NotNow_ButtonPressed, 1},
      {"submit", &UI_DynamicRateUsMenu::Submit_rating, 5},
      {"send review", &UI_DynamicRateUsMenu::Send_Review, 5},
      {"local ok", &UI_DynamicRateUsMenu::Ok_ButtonPresses_LocalReviewPrompt_Panel, 5},
      {"store page", &UI_DynamicRateUsMenu::GotoRateUsPage, 5},
  };
  int runs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case; otherwise the 5 left by one button would let the next one pass
    // without recording anything.
    prefs::SetInt(UI_DynamicRateUsMenu::RateUs_Status_Pref, 0);
    menu->Activate(RateUsMenuType::ReviewWrtting_Panel);
    (menu->*c.press)();
    EXPECT_EQ(UI_DynamicRateUsMenu::RateUsStatus(), c.status);
    EXPECT_FALSE(dialog->activeSelf());
    // Reads activeSelf, because Shown would be false under the closed dialog even if the panel
    // itself had been left active.
    EXPECT_FALSE(menu->reviewPanel->activeSelf());
    EXPECT_EQ(finished, ++runs);
  }
  // The status is a preference, kept on disk.
  EXPECT_EQ(prefs::GetInt("RateUs_Status"), 5);
}

TEST_F(RateUsTest, TheReviewPanelShowsTheRatingAndAStarPressOutOfRangeIsClamped) {
  menu->Activate(RateUsMenuType::RatingPanel);
  menu->Ratingpanel_Starts->ChoseStars(9);
  EXPECT_EQ(UI_DynamicRateUsMenu::UserRating, 5);
  // The fifth star lights at 0.4 s, so one second is ample for the whole run.
  Advance(1.0f);
  EXPECT_EQ(menu->Ratingpanel_Starts->LitCount(), 5);
  menu->Activate_ReviewWrtting_Panel();
  EXPECT_TRUE(Shown(menu->reviewPanel));
  EXPECT_EQ(menu->Reviewpanel_Starts->LitCount(), 5);
}

}  // namespace
}  // namespace game::test
