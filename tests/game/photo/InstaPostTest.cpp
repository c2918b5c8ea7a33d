// The photo post: name, photo, likes and cash shown; the cash credited exactly once whatever the
// order of the taps and the advertisement's answer; x3 granted and refused; then home.
#include <gtest/gtest.h>

#include "PhotoFixture.h"
#include "game/screens/UI_mainMenu.h"

namespace game::test {
namespace {

TEST_F(PhotoTest, ThePostShowsTheNameThePhotoTheCashAndCountsTheLikesUpToTheHearts) {
  UI_Handler::PlayerName = "Mia";
  TakePhoto();
  // The post opens after the picture's wait, before the photo panel has finished closing; 0.02 s
  // is the allowance for a frame.
  Advance(CaptureImage::kAfterPictureSeconds + 0.02f);
  ASSERT_TRUE(dayObj->activeSelf()) << "opened by the photo";
  EXPECT_EQ(post->Name->text, "Mia");
  // The post shows the camera's own texture and not a picture loaded from the thumbnail file, so
  // it does not depend on the write.
  EXPECT_EQ(post->Instaimage->texture, photoCam->targetTexture());
  // The amount is drawn within limits, so the test checks the range and builds the expected text
  // from the value.
  EXPECT_GE(post->CashRecieved, UI_InstaPost::kMinCash);
  EXPECT_LE(post->CashRecieved, UI_InstaPost::kMaxCash);
  EXPECT_EQ(post->CashRecieved_text->text, "COLLECTED: " + std::to_string(post->CashRecieved));
  EXPECT_FALSE(noThanks->gameObject()->activeSelf());
  EXPECT_TRUE(getMore->gameObject()->activeSelf());
  EXPECT_TRUE(hub->Cashtext_Obj->activeSelf());
  EXPECT_EQ(post->HeartsText->text, "");
  Advance(1.5f);
  ASSERT_FALSE(post->HeartsText->text.empty());
  // stoi reads the leading digits and stops at the space before "Likes".
  const int midway = std::stoi(post->HeartsText->text);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 120);
  Advance(1);
  EXPECT_EQ(post->HeartsText->text, "120 Likes");
  // 1.5 + 1 + 2.6 = 5.1 s since the post opened, just past the 5 s delay.
  Advance(2.6f);
  EXPECT_TRUE(noThanks->gameObject()->activeSelf()) << "no-thanks appears after 5 s";
  EXPECT_TRUE(noThanks->interactable);
}

TEST_F(PhotoTest, ALevelWithNoHeartsEndsOnZeroLikes) {
  level->hearts = 0;
  OpenPost(100);
  Advance(2.5f);
  // The text starts out empty, so a count with nothing to count still has to write its end value.
  EXPECT_EQ(post->HeartsText->text, "0 Likes");
}

TEST_F(PhotoTest, ThePostCreditsExactlyOnceWhateverTheOrder) {
  enum Step { NoThanks, TapX3, Grant, Refuse, Wait };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // The amount credited over the whole sequence: 120 plain or 3 * 120 = 360. A refused
    // advertisement pays the 120 without another tap, and a no-thanks tapped while the answer is
    // pending or after it was granted does not change the 360.
    int paid;  // of a post showing 120
  };
  const Case cases[] = {
      {"no-thanks", {Wait, NoThanks}, 120},
      {"no-thanks twice", {Wait, NoThanks, NoThanks}, 120},
      {"x3 granted", {TapX3, Grant, Wait}, 360},
      {"x3 refused", {TapX3, Refuse, Wait}, 120},
      {"x3 tapped twice, granted", {TapX3, TapX3, Grant, Wait}, 360},
      {"no-thanks while the advertisement is pending, then granted", {Wait, TapX3, NoThanks, Grant, Wait}, 360},
      {"granted, then no-thanks before the collect", {Wait, TapX3, Grant, NoThanks, Wait}, 360},
      {"no-thanks, then x3 and a late answer", {Wait, NoThanks, TapX3, Grant, Wait}, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rewardedAsked.clear();
    // Cleared so that an answer left from the previous case cannot be given in this one. In the
    // last case the late x3 tap asks for nothing, this stays null, and the Grant step is skipped.
    pendingAnswer = nullptr;
    // The balance carries over from case to case, so the credit is measured as a difference.
    const int before = save->getCurrentCash();
    OpenPost(120);
    for (Step step : c.steps) {
      switch (step) {
        case NoThanks: post->noThanks_ButtonPressed(); break;
        case TapX3: post->WatchAdButton_Get3X_Cash(); break;
        case Grant: if (pendingAnswer) Answer(true); break;
        case Refuse: if (pendingAnswer) Answer(false); break;
        // Long enough for no-thanks to appear and also for the delayed collect after an answer.
        case Wait: Advance(UI_InstaPost::kNoThanksDelay + 0.1f); break;
      }
    }
    EXPECT_EQ(save->getCurrentCash(), before + c.paid);
    EXPECT_EQ(post->Paid(), c.paid);
    EXPECT_LE(rewardedAsked.size(), 1u) << "one advertisement per post";
    EXPECT_FALSE(noThanks->interactable) << "the credit disables both buttons";
    EXPECT_FALSE(getMore->interactable);
    // Lets the return home finish before the next case opens the post again.
    Advance(UI_InstaPost::kReloadDelay + 0.1f);
  }
}

TEST_F(PhotoTest, NoThanksStaysOffWhileAnAdvertisementIsPending) {
  OpenPost(120);
  post->WatchAdButton_Get3X_Cash();
  EXPECT_EQ(rewardedAsked, std::vector<std::string>{"Get3X_Cash"});
  // The delay still makes the button visible while the advertisement is pending; what is held back
  // is its use, until the refusal below gives it back.
  Advance(UI_InstaPost::kNoThanksDelay + 0.1f);
  EXPECT_TRUE(noThanks->gameObject()->activeSelf());
  EXPECT_FALSE(noThanks->interactable);
  Answer(false);
  EXPECT_TRUE(noThanks->interactable);
}

TEST_F(PhotoTest, AWatchedAdvertisementTriplesTheCashAndHidesTheOffer) {
  const int before = save->getCurrentCash();
  OpenPost(120);
  post->WatchAdButton_Get3X_Cash();
  Answer(true);
  EXPECT_EQ(post->CashRecieved_text->text, "COLLECTED: 360");
  EXPECT_FALSE(getMore->gameObject()->activeSelf());
  EXPECT_EQ(save->getCurrentCash(), before) << "collected 0.5 s after the answer";
  // Both sides of the delay are checked: nothing is credited right after the answer, and the full
  // 360 just after the wait.
  Advance(UI_InstaPost::kCollectAfterAd + 0.05f);
  EXPECT_EQ(save->getCurrentCash(), before + 360);
  // Saved at once: a new read of the file has it.
  GameInfo_jsonData* again = MakeShown("Again")->AddComponent<GameInfo_jsonData>();
  // A second component reads the save for itself, so this sees what was written and not the first
  // one's memory.
  EXPECT_EQ(again->getCurrentCash(), before + 360);
}

TEST_F(PhotoTest, TheCollectFliesCoinsAsksForTheInterstitialAndGoesHomeAfterTwoAndAHalfSeconds) {
  // The copies are made under the same parent with the same name, which is how the loop below
  // finds them and leaves the template out.
  bw::GameObject* coin = Make("FlyingCoin", hub->gameObject());
  hub->CashImage = coin;
  bw::GameObject* menuObj = Make("MainMenu", hub->gameObject());
  auto* menu = menuObj->AddComponent<UI_mainMenu>();
  hub->_UI_mainMenu = menu;
  PlayDay(4);
  TakePhoto();  // records day 4: the save is on day 5 now
  Advance(1.5f);
  ASSERT_TRUE(dayObj->activeSelf());
  hubCash->text = "300";
  // Replaces the drawn amount with a known one.
  post->SetupLevelCash(150);
  Advance(UI_InstaPost::kNoThanksDelay);
  ASSERT_TRUE(noThanks->ScriptPress());
  EXPECT_FALSE(levelObj->activeSelf()) << "the level is put away";
  EXPECT_EQ(interstitials, std::vector<std::string>{"level_complete_lose_it"});
  // Every coin copy is counted once, the frame it appears (marked by a scale the flight keeps).
  int coins = 0;
  // 150 frames of 0.01 s are 1.5 s, the time taken off the reload delay further down. Stepping
  // frame by frame catches coins that are gone again before the end.
  for (int frame = 0; frame < 150; ++frame) {
    for (const auto& child : hub->gameObject()->children())
      if (child.get() != coin && child->name() == coin->name() && child->localScale().z != 7) {
        ++coins;
        // The 7 in z marks a coin as counted, so it is skipped in later frames.
        child->SetLocalScale({1, 1, 7});
      }
    world->Step(0.01f);
  }
  EXPECT_EQ(coins, 11);
  Advance(UI_InstaPost::kReloadDelay - 1.5f);
  EXPECT_EQ(hubCash->text, std::to_string(save->getCurrentCash())) << "the counter counted up to the balance";
  EXPECT_FALSE(dayObj->activeSelf());
  EXPECT_FALSE(hub->Cashtext_Obj->activeSelf()) << "the menu's own counter takes over";
  EXPECT_TRUE(menuObj->activeSelf());
  // Day 4 was recorded at the photo, so home shows day 5 and not the day just played.
  EXPECT_EQ(UI_Handler::CurrentDayID, 5) << "home on the day now reached";
}

}  // namespace
}  // namespace game::test
