// The hub's cash counter (set, counted, bubbled), the coin spray, the bonus-level panel and the
// upgrade order.
#include <gtest/gtest.h>

#include "PhotoFixture.h"
#include "game/photo/CoinsGenerator.h"
#include "game/photo/UI_BonusLevel_Panel.h"
#include "game/days/DecoreInfo.h"
#include "game/days/Upgrade_Order.h"

namespace game::test {
namespace {

TEST_F(PhotoTest, TheHubCounterIsSetCountedOrLeftToTheCoins) {
  // Adding 0 without an animation writes the balance at once, here the 300 the fixture starts
  // with.
  save->AddMoreCash(0, CoinAnimBehaviour::None);
  EXPECT_EQ(hubCash->text, "300");
  save->AddMoreCash(200, CoinAnimBehaviour::AnimateWaithCoinsAnimation);
  EXPECT_EQ(hubCash->text, "300") << "the coins' bubble counts it";
  // The count runs for about a second: at 0.5 s the text is between 300 and 500, and at 1.1 s it
  // has arrived.
  hub->PlayCashAddedEffect();
  Advance(0.5f);
  const int midway = std::stoi(hubCash->text);
  EXPECT_GT(midway, 300);
  EXPECT_LT(midway, 500);
  Advance(0.6f);
  EXPECT_EQ(hubCash->text, "500");
  // The count starts from the number in the text, so text that is no number has to be handled and
  // is taken as 0.
  hubCash->text = "not a number";
  hub->CashMinusmInus();
  Advance(1.1f);
  EXPECT_EQ(hubCash->text, "0") << "counted from 0, and the balance never goes below 0";
  EXPECT_EQ(save->getCurrentCash(), 0);
  // Adds 500 to the emptied balance, so the counter goes from 0 to 500.
  hub->CashPlusPlus();
  Advance(1.1f);
  EXPECT_EQ(hubCash->text, "500");
}

TEST_F(PhotoTest, TheBubbleScalesTheCounterByItsCurveAndEndsAtRest) {
  // The peak of 1.4 is at 0.5 and the last key is 1 again. The checks at 0.5 s and 1.1 s therefore
  // meet the peak and the state after the end; the tolerances allow for frame steps.
  hub->BubbleEffect_Curve.keys = {{0, 1}, {0.5f, 1.4f}, {1, 1}};
  hub->PlayCashAddedEffect();
  Advance(0.5f);
  EXPECT_NEAR(hubCash->gameObject()->localScale().x, 1.4f, 0.05f);
  Advance(0.6f);
  EXPECT_NEAR(hubCash->gameObject()->localScale().x, 1.0f, 0.02f);
}

TEST_F(PhotoTest, TheCoinSprayMakesItsCoinsAroundItselfAndEachFliesShrinksAndGoes) {
  bw::GameObject* spray = Make("Spray");
  spray->SetLocalPosition({10, 20, 0});
  bw::GameObject* coinObj = Make("Coin", spray);
  auto* coin = coinObj->AddComponent<MoveCoins>();
  coin->speed = 4;
  auto* generator = spray->AddComponent<CoinsGenerator>();
  generator->coin = coin;
  generator->parent = spray;
  generator->totalNumOfCoins = 3;
  // Three coins 0.1 s apart are all made within the 0.35 s that pass before the count is checked.
  generator->waitInGenerate = 0.1f;
  generator->randomDifference = 5;
  Show(spray);
  Advance(0.35f);
  EXPECT_EQ(generator->Made(), 3);
  ASSERT_TRUE(generator->tempCoins);
  // With a random difference of 5 around (10, 20), x lies between 5 and 15 and y between 15 and
  // 25; the extra 0.001 is for float rounding.
  const bw::Vec3 at = generator->tempCoins->localPosition();
  EXPECT_NEAR(at.x, 10, 5.001f);
  EXPECT_NEAR(at.y, 20, 5.001f);
  Advance(1);
  // The template coin is a child of the spray as well, so it has to be hidden too for the count to
  // reach 0.
  int left = 0;
  for (const auto& child : spray->children())
    if (child->activeSelf()) ++left;
  EXPECT_EQ(left, 0) << "every coin has flown, shrunk and gone";
}

TEST(UI_BonusLevel_PanelTest, EveryThirdDayIsABonusDay) {
  // The rule ends at day 30: 27 and 30 are bonus days, but 33 is not, although it divides by
  // three. Day 0 divides by three as well and is excluded.
  const std::pair<int, bool> days[] = {{1, false}, {2, false}, {3, true}, {4, false}, {6, true},
                                       {27, true}, {30, true}, {33, false}, {0, false}};
  for (auto [day, bonus] : days) EXPECT_EQ(UI_BonusLevel_Panel::IsBonusDay(day), bonus) << day;
}

class UpgradeOrderTest : public GameSceneTest {
 protected:
  // The entries get IDs 10, 11 and 12 and prices 100, 200 and 300, so an ID or a price tells which
  // entry the order points at.
  UpgradeOrderTest() {
    bw::GameObject* o = MakeShown("Mirror");
    order = o->AddComponent<Upgrade_Order>();
    for (int i = 0; i < 3; ++i) {
      auto* e = MakeShown("Upgrade" + std::to_string(i), o)->AddComponent<DecoreInfo>();
      e->ID = 10 + i;
      e->cashCount = 100 * (i + 1);
      order->collection.emplace_back(e);
    }
    order->Defualtcollection.emplace_back(MakeShown("Default", o)->AddComponent<DecoreInfo>());
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (const auto& e : order->collection) out.push_back(e->gameObject()->activeSelf());
    return out;
  }
  Upgrade_Order* order{};
};

TEST_F(UpgradeOrderTest, TheCountShowsTheBoughtEntriesAndNamesTheNext) {
  // A count of 2 shows entries 0 and 1, and the next to buy is index 2, with ID 12 and price 300.
  order->InitializeUpgrade(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(order->getID(), 12);
  EXPECT_EQ(order->getCash(), 300);
  order->MakeAnUpgrade();
  Advance(0.5f);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
  // With nothing left to buy, the ID is 0 and the price is negative. Callers have to test for that
  // before treating the price as a cost.
  EXPECT_EQ(order->getID(), 0);
  EXPECT_EQ(order->getCash(), -100) << "all bought";
  EXPECT_EQ(order->getUpgradelevel(), 3);
  // A further upgrade past the end leaves the count at 3, the size of the collection.
  order->MakeAnUpgrade();
  EXPECT_EQ(order->CurrnetUpgradeCount, 3);

  order->InitializeUpgrade(5);  // more than there are: all hidden
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(order->getUpgradelevel(), 3);
  order->SetDefulat_Upgrade();
  EXPECT_TRUE(order->Defualtcollection[0]->gameObject()->activeSelf());
  EXPECT_EQ(order->CurrnetUpgradeCount, 1);
  // Levels are numbered from 0 in collection order, so the third entry gets 2.
  order->ArrangeAllData();
  EXPECT_EQ(order->collection[2]->level, 2);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(PhotoTest, PlayHidesTheHubCounterThePostShowsIt) {
  hub->ActiavteCashObj();
  gamePlay->ActivatemainMenu();
  EXPECT_FALSE(hub->Cashtext_Obj->activeSelf()) << "the level shows its own counter";
  // The post pays into the balance the hub counter shows, so opening it has to undo what starting
  // play hid.
  OpenPost(100);
  EXPECT_TRUE(hub->Cashtext_Obj->activeSelf());
}

TEST_F(PhotoTest, APhotoPanelWithoutBackgroundColoursOrFlashTimeIsAContentError) {
  CaptureImage* bare = MakeShown("Bare")->AddComponent<CaptureImage>();
  EXPECT_FALSE(bare->ValidateFields()) << "no background colour";
  // One colour is enough to pass. This also makes sure that the last check fails because of the
  // flash time alone.
  bare->RendertextureDefulatColors = {bw::Color::White()};
  EXPECT_TRUE(bare->ValidateFields());
  bare->CapturingTime = 0;
  EXPECT_FALSE(bare->ValidateFields());
}

}  // namespace
}  // namespace game::test
