// The daily bonus panel on a hub built in code: the two ways to collect and what each pays, the
// claim on every path that pays, double taps and late advertisement answers, the day's own item,
// and the panel opening by itself when the main menu appears with a reward due.
#include <gtest/gtest.h>

#include <string>

#include "GalleryFixture.h"
#include "game/gallery/DailyRewards.h"
#include "game/gallery/UI_DailyBonusMenu.h"
#include "game/screens/UI_WelcomePanel.h"

namespace game::test {
namespace {

// Drives the bonus panel through its public calls and checks the outcome in three places: the cash
// in the save, the claimed day in the preferences and which panels are active. Each test starts on
// a fixed 25 December with 300 cash, no claim stored and a four-entry calendar, so day 1 is due.
// The rewarded gate of the base fixture only records requests; a test plays the advertisement's
// answer by calling the stored function. Time moves only through SetClock for the calendar and
// Advance or Frames for delays and animation.
class DailyBonusTest : public GalleryWorldTest {
 protected:
  void SetUp() override {
    SetClock("2026-12-25T10:00:00+01:00");
    StartHub();
    // The totals below build on this start: 300 plus 200 is 500 for cash only, 300 plus 600 is 900
    // for a watched advertisement.
    ASSERT_EQ(save->getCurrentCash(), 300);
    root = Make("DailyBonus");
    bonus = root->AddComponent<UI_DailyBonusMenu>();
    rewards = root->AddComponent<DailyRewards>();
    bonus->_DailyRewards = rewards;
    bonus->Screen = Make("Screen", root);
    bonus->DailyBonus_Panel = MakeShown("Offer", bonus->Screen.get());
    bonus->Logo = MakeShown("Logo", bonus->DailyBonus_Panel.get());
    bonus->Cash = MakeShown("CashPiece", bonus->DailyBonus_Panel.get());
    bonus->Gift = MakeShown("Gift", bonus->DailyBonus_Panel.get());
    bonus->RewardClaim_Panel = Make("Claim", bonus->Screen.get());
    bonus->Orignal_IconPrefeb = Make("Icon", bonus->RewardClaim_Panel.get());
    bonus->ClaimText = MakeShown("ClaimText", bonus->RewardClaim_Panel.get())->AddComponent<bw::Text>();
    // Day 3 has no item.
    const ItemType kinds[] = {ItemType::HairStyle, ItemType::EyeLenses, ItemType::None, ItemType::EarRings};
    for (int i = 0; i < 4; ++i) {
      RewardEntry e;
      e.amount = 600;
      e.UnlockItemData.itemType = kinds[i];
      e.UnlockItemData.itemID = i + 1;
      rewards->rewards.push_back(e);
    }
    // Shown last, once the references and the entries are in place, and given one frame before a
    // test acts on it.
    Show(root);
    Frames(1);
  }

  bool Open() { return bonus->OpenIfDue(); }
  bool Shown() const { return bonus->Screen->activeSelf(); }
  // Falls back to 0 when nothing was ever claimed, so 0 means no day and 1 means the first.
  int Claimed() { return world->preferences()->GetInt("LastReward", 0); }
  // Plays one day's bonus with an advertisement, watched or not.
  void CollectWithAd(bool watched) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its own expectations.
    ASSERT_TRUE(Open());
    bonus->GetDailyReward_CashnPrize();
    ASSERT_FALSE(answers.empty());
    answers.back()(watched);
    Advance(1.1f);
    // The claim panel comes up about a second after a watched answer for a day with an item. On
    // the other paths the panel has closed by itself, and the stage check skips the extra call.
    if (bonus->stage() == UI_DailyBonusMenu::Stage::ClaimPanel) bonus->ClaimReward();
  }

  bw::GameObject* root{};
  UI_DailyBonusMenu* bonus{};
  DailyRewards* rewards{};
};

TEST_F(DailyBonusTest, CashOnlyPaysTwoHundredClaimsTheDayAndCloses) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Shown());
  Advance(0.35f);
  EXPECT_TRUE(bonus->Gift->activeSelf()) << "the pieces have popped in";
  bonus->GetDailyReward_OnlyCash();
  EXPECT_EQ(save->getCurrentCash(), 500);
  EXPECT_EQ(menu->CashText->text, "500") << "the menu's counter shows the new balance";
  EXPECT_EQ(Claimed(), 1);
  EXPECT_FALSE(Shown());
  bonus->GetDailyReward_OnlyCash();
  EXPECT_EQ(save->getCurrentCash(), 500) << "a second tap pays nothing";
  EXPECT_FALSE(Open()) << "nothing more is due today";
  EXPECT_TRUE(placements.empty()) << "no advertisement was asked for";
}

TEST_F(DailyBonusTest, TheCoinsFlyToTheCounterWhichShowsTheBalanceWhenTheyLand) {
  // Without a coin picture and a target, as in the test above, the counter changes at once.
  // Setting both turns the flight on and delays the counter, though not the payment.
  bw::GameObject* coins = MakeShown("Coins");
  bonus->CoinPicture = Make("Coin", coins);
  bonus->CashTarget = MakeShown("Counter", coins);
  bonus->CashTarget->SetPosition({600, 1200, 0});
  menu->CashText->text = "300";
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_OnlyCash();
  EXPECT_FALSE(Shown()) << "the panel closes at once";
  EXPECT_EQ(save->getCurrentCash(), 500) << "paid at once";
  Frames(2);
  // The picture and the counter are two children already, so more than two means copies were made.
  EXPECT_GT(coins->children().size(), 2u) << "coins are flying";
  EXPECT_EQ(menu->CashText->text, "300") << "the counter waits for them";
  Advance(1.5f);
  EXPECT_EQ(menu->CashText->text, "500");
}

TEST_F(DailyBonusTest, ANotWatchedAdvertisementPaysTheCashOnlyBonusAndClaims) {
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_CashnPrize();
  ASSERT_EQ(placements, std::vector<std::string>{"DailyReward"});
  EXPECT_FALSE(bonus->DailyBonus_Panel->activeSelf());
  // The refusal falls back to the cash-only amount: 300 plus 200 is 500, and the day is used up
  // just as if it had been watched.
  answers[0](false);
  EXPECT_EQ(save->getCurrentCash(), 500);
  EXPECT_EQ(Claimed(), 1);
  EXPECT_FALSE(Shown());
}

TEST_F(DailyBonusTest, AWatchedAdvertisementPaysSixHundredAndRecordsTheDaysOwnItem) {
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_CashnPrize();
  answers[0](true);
  // Paid and claimed at once: nothing depends on the panel staying open for the next second.
  EXPECT_EQ(save->getCurrentCash(), 900);
  EXPECT_EQ(Claimed(), 1);
  EXPECT_TRUE(unlocks->Get_Unlock_Status(ItemType::HairStyle, 1)) << "day 1 gives the first entry's item";
  EXPECT_FALSE(unlocks->Get_Unlock_Status(ItemType::EyeLenses, 2)) << "not the next day's";
  // Still inside the one-second wait, so the money is paid before the player sees the claim panel.
  EXPECT_FALSE(bonus->RewardClaim_Panel->activeSelf());
  Advance(1.05f);
  EXPECT_TRUE(bonus->RewardClaim_Panel->activeSelf());
  EXPECT_TRUE(bonus->Orignal_IconPrefeb->activeSelf());
  EXPECT_EQ(bonus->ClaimText->text, "You got 600 cash! Plus a new look.");
  bonus->ClaimReward();
  EXPECT_FALSE(Shown());
  // ClaimReward only closes the panel; the payment came with the answer, so repeating it leaves
  // 900.
  bonus->ClaimReward();
  EXPECT_EQ(save->getCurrentCash(), 900);

  // The next day brings day 2 and its own item.
  SetClock("2026-12-26T09:00:00+01:00");
  CollectWithAd(true);
  EXPECT_EQ(Claimed(), 2);
  EXPECT_TRUE(unlocks->Get_Unlock_Status(ItemType::EyeLenses, 2));
  EXPECT_EQ(save->getCurrentCash(), 1500);
}

TEST_F(DailyBonusTest, ADayWithoutAnItemPaysTwoHundredMoreAndIsStillClaimed) {
  // Day 2 claimed on the 24th makes day 3 due on the 25th, which is the third entry, the one whose
  // type is None.
  world->preferences()->SetInt("LastReward", 2);
  world->preferences()->SetString("LastRewardTime", "2026-12-24T09:00:00.0000000+01:00");
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_CashnPrize();
  answers[0](true);
  EXPECT_EQ(save->getCurrentCash(), 1100) << "600 and 200 more, 800 in all";
  EXPECT_EQ(Claimed(), 3) << "the day is claimed on this path too";
  Advance(1.05f);
  EXPECT_FALSE(bonus->RewardClaim_Panel->activeSelf());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Open());
}

TEST_F(DailyBonusTest, EachOpeningPaysOnceWhateverIsTappedOrAnsweredAfterTheFirstChoice) {
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_CashnPrize();
  bonus->GetDailyReward_CashnPrize();
  EXPECT_EQ(placements.size(), 1u) << "a double tap asks for one advertisement";
  bonus->GetDailyReward_OnlyCash();
  EXPECT_EQ(save->getCurrentCash(), 300) << "cash only is off while the advertisement is pending";
  answers[0](true);
  // Calls the callback directly, past the gate, to repeat an answer with both results after the
  // first one has been used.
  bonus->AdCallBack(true);
  bonus->AdCallBack(false);
  EXPECT_EQ(save->getCurrentCash(), 900);
  Advance(1.05f);
  bonus->ClaimReward();
  bonus->GetDailyReward_OnlyCash();
  EXPECT_EQ(save->getCurrentCash(), 900);

  // A late answer to a request of a closed offer pays nothing, even once the next day is due.
  SetClock("2026-12-26T09:00:00+01:00");
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_CashnPrize();
  // Closing the offer drops the pending request. Day 2 is due at this point, so only the closing
  // can stop the payment, and the stored day stays 1.
  bonus->Deactivate();
  answers.back()(true);
  EXPECT_EQ(save->getCurrentCash(), 900);
  EXPECT_EQ(Claimed(), 1);
}

TEST_F(DailyBonusTest, NothingIsPaidWhenNoRewardIsDue) {
  // Two panels on the same day: the second one's choice finds the day claimed.
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_OnlyCash();
  // Activate brings the offer up without asking whether a day is due. OpenIfDue would refuse here,
  // and the check made at the moment of paying would go untested.
  bonus->Activate();
  bonus->GetDailyReward_OnlyCash();
  EXPECT_EQ(save->getCurrentCash(), 500);
  bonus->Activate();
  bonus->GetDailyReward_CashnPrize();
  answers.back()(true);
  EXPECT_EQ(save->getCurrentCash(), 500);
  EXPECT_FALSE(Shown());
}

TEST_F(DailyBonusTest, AClockSetBackDoesNotBringTheBonusAgain) {
  ASSERT_TRUE(Open());
  bonus->GetDailyReward_OnlyCash();
  for (const char* earlier : {"2026-12-24T10:00:00+01:00", "2026-12-21T10:00:00+01:00", "2025-12-25T10:00:00+01:00"}) {
    SetClock(earlier);
    EXPECT_FALSE(Open()) << earlier;
  }
  // Only 22 hours after the claim at 10:00 on the 25th: the calendar day counts, not a full 24
  // hours.
  SetClock("2026-12-26T08:00:00+01:00");
  EXPECT_TRUE(Open()) << "the next real day is due again";
}

TEST_F(DailyBonusTest, ThePanelOpensWhenTheMainMenuAppearsWithARewardDueAfterTheNameIsGiven) {
  bw::GameObject* welcomeObj = Make("Welcome", menuObj);
  auto* welcome = welcomeObj->AddComponent<UI_WelcomePanel>();
  menu->_UI_WelcomePanel = welcome;
  // The menu goes away for two frames first, so that switching it on below counts as a new
  // appearance.
  menuObj->SetActive(false);
  Frames(2);
  // Active before its parent, so the welcome panel is already up when the menu appears.
  welcomeObj->SetActive(true);
  menuObj->SetActive(true);
  Advance(0.5f);
  EXPECT_FALSE(Shown()) << "not over the welcome panel";
  // Closing the welcome panel is enough; the menu does not have to appear again for the waiting
  // offer to open.
  welcomeObj->SetActive(false);
  Frames(2);
  EXPECT_TRUE(Shown());
  bonus->GetDailyReward_OnlyCash();

  menuObj->SetActive(false);
  Frames(2);
  menuObj->SetActive(true);
  Advance(0.5f);
  EXPECT_FALSE(Shown()) << "claimed today: the menu comes back without it";

  // An offer not taken goes with the menu (a level starts) and is offered again when it returns.
  SetClock("2026-12-26T09:00:00+01:00");
  menuObj->SetActive(false);
  Frames(2);
  menuObj->SetActive(true);
  Advance(0.5f);
  ASSERT_TRUE(Shown());
  menuObj->SetActive(false);
  Frames(2);
  EXPECT_FALSE(Shown());
  // The 500 is the start plus the 200 taken the day before; the second day's offer has added
  // nothing.
  EXPECT_EQ(save->getCurrentCash(), 500) << "nothing paid";
  menuObj->SetActive(true);
  Advance(0.5f);
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace game::test
