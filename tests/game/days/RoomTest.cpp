// The room: a decoration hides what it replaces; a family rebuilt at a saved level shows its first
// entries without playing their entrances; buying spends cash and saves the level, a short purse
// is refused with a message and changes nothing, and a restart rebuilds the room as it was
// bought. The room button opens the room only once the save unlocks it (day 5).
#include <gtest/gtest.h>

#include "DaysFixture.h"
#include "game/days/DecoreInfo.h"
#include "game/days/RoomDecore_Manager.h"
#include "game/days/Room_Button.h"
#include "game/days/UI_RoomDecoration.h"
#include "game/days/Upgrade_Order.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Each room test writes a save file, lets the hub read it, then builds a room that rebuilds itself
// from that save and checks which entries are shown, what the next upgrade costs and what is on
// disk. The order matters: WriteSave comes before MakeHub, which reads the file, and MakeHub
// before MakeRoom, which needs the loaded levels. Purchases go through the manager directly or
// through the room screen, and are checked both in the live save and through SavedRoot. The first
// test uses a lone decoration, and the last needs only the hub, the room button and a screen.
class RoomTest : public DaysTest {
 protected:
  // One family of `prices.size()` decorations, each with a disabled entrance animator below it;
  // entry i replaces entry i - 1 when `replacing`.
  Upgrade_Order* MakeFamily(const std::string& name, std::vector<int> prices, bool replacing, bw::GameObject* parent) {
    bw::GameObject* o = Make(name, parent);
    auto* order = o->AddComponent<Upgrade_Order>();
    for (size_t i = 0; i < prices.size(); ++i) {
      // Items are made hidden and this helper does not show them, so an entry found active later
      // was shown by the room's own code.
      bw::GameObject* itemObj = Make(name + "_" + std::to_string(i), o);
      auto* item = itemObj->AddComponent<DecoreInfo>();
      item->cashCount = prices[i];
      item->ID = static_cast<int>(100 + i);
      // back() is still the previous entry here because the current one is appended at the end of
      // the loop body. Entry 0 has no predecessor, and the list is empty at that point, hence the
      // i > 0 test.
      if (replacing && i > 0) item->LastDecoreInfo = {order->collection.back()->gameObject()};
      bw::GameObject* art = Make("Art", itemObj);
      art->AddComponent<bw::Animator>()->SetEnabled(false);
      order->collection.emplace_back(item);
    }
    Show(o);
    return order;
  }

  // The room of three families in a scene, rebuilt from the save.
  void MakeRoom() {
    bw::GameObject* roomObj = Make("Room");
    room = roomObj->AddComponent<RoomDecore_Manager>();
    // A price sits at the index of the level it is bought from: level 1 shows entry 0, and the
    // upgrade to level 2 costs prices[1], here 150. Only the mirror family replaces; the other two
    // keep their earlier entries on show.
    room->Mirror_Upgrades = mirror = MakeFamily("Mirror", {0, 150, 300, 500, 800, 1200}, true, roomObj);
    room->Decore_Upgrades = decor = MakeFamily("Decor", {0, 100, 200, 350, 550, 900}, false, roomObj);
    room->Furniture_Upgrades = furniture = MakeFamily("Furniture", {0, 120, 250, 400, 650, 1000}, false, roomObj);
    Show(roomObj);
    Frames(2);
  }

  // Reads the object's own active flag, so the result does not depend on whether its parents are
  // shown.
  static bool Shown(Upgrade_Order* order, int i) { return order->collection[static_cast<size_t>(i)]->gameObject()->activeSelf(); }
  static bw::Animator* Entrance(Upgrade_Order* order, int i) {
    return order->collection[static_cast<size_t>(i)]->gameObject()->Find("Art")->GetComponent<bw::Animator>();
  }

  RoomDecore_Manager* room{};
  Upgrade_Order *mirror{}, *decor{}, *furniture{};
};

TEST_F(RoomTest, ADecorationHidesWhatItReplacesAndPlaysItsEntrance) {
  bw::GameObject* oldLamp = MakeShown("OldLamp");
  bw::GameObject* lampObj = Make("Lamp");
  auto* lamp = lampObj->AddComponent<DecoreInfo>();
  lamp->LastDecoreInfo = {oldLamp};
  // The art starts hidden and its animator disabled, so Activate has to change both for the checks
  // below to pass.
  bw::GameObject* art = Make("Art", lampObj);
  auto* entrance = art->AddComponent<bw::Animator>();
  entrance->SetEnabled(false);
  lamp->Activate();
  EXPECT_FALSE(oldLamp->activeSelf());
  EXPECT_TRUE(lampObj->activeSelf());
  EXPECT_TRUE(art->activeSelf());
  EXPECT_TRUE(entrance->enabled()) << "the entrance plays";
  lamp->Deactivate();
  EXPECT_FALSE(lampObj->activeSelf());
}

TEST_F(RoomTest, ARoomRebuiltAtLevelThreeShowsThreeEntriesWithoutTheirEntrances) {
  // The levels are mirror 3, decor 1 and furniture 6. Level 3 activates entries 0, 1 and 2, and
  // since each frame hides the one before, only entry 2 stays visible. Furniture replaces nothing,
  // so all six of its entries stay.
  WriteSave(5, 300, 0, 3, 1, 6);
  MakeHub();
  MakeRoom();
  ASSERT_TRUE(room->Rebuilt());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Shown(mirror, i), i == 2) << "mirror " << i << ": each frame replaces the one before";
    EXPECT_EQ(Shown(decor, i), i == 0) << "decor " << i;
    EXPECT_TRUE(Shown(furniture, i)) << "furniture " << i;
    EXPECT_FALSE(Entrance(mirror, i)->enabled()) << "no entrance plays when the room is rebuilt";
    EXPECT_FALSE(Entrance(furniture, i)->enabled());
  }
  // The level doubles as the index of the next entry to buy: at level 3 that is entry 3, with
  // price 500 and ID 100 + 3. At level 6 no entry is left, so the price becomes kAllDone and the
  // ID 0.
  EXPECT_EQ(mirror->getCash(), 500);
  EXPECT_EQ(mirror->getID(), 103);
  EXPECT_EQ(furniture->getCash(), Upgrade_Order::kAllDone);
  EXPECT_EQ(furniture->getID(), 0);
  EXPECT_EQ(furniture->getUpgradelevel(), 6);
  EXPECT_EQ(mirror->collection[4]->level, 4) << "levels follow the list";
}

TEST_F(RoomTest, ALevelPastTheListShowsNothingAndSaysSo) {
  // Level 9 exceeds the six entries. The family then reports level 6 and kAllDone, so it offers no
  // further purchase.
  WriteSave(5, 300, 0, 9, 1, 1);
  MakeHub();
  MakeRoom();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown(mirror, i)) << i;
  EXPECT_EQ(mirror->getUpgradelevel(), 6);
  EXPECT_EQ(mirror->getCash(), Upgrade_Order::kAllDone);
}

TEST_F(RoomTest, BuyingSpendsTheCashSavesTheLevelAndPlaysTheEntrance) {
  WriteSave(5, 400);
  MakeHub();
  MakeRoom();
  EXPECT_EQ(room->Buy(DecoreBaseType::IsMorror), RoomDecore_Manager::BuyResult::Bought);
  EXPECT_TRUE(Shown(mirror, 1));
  EXPECT_FALSE(Shown(mirror, 0)) << "the new frame replaces the old one";
  EXPECT_TRUE(Entrance(mirror, 1)->enabled());
  EXPECT_EQ(save->getCurrentCash(), 250);
  // The test makes no save call of its own, so these values show that Buy itself wrote the file:
  // 400 - 150 = 250 cash, with only the mirror level raised.
  auto saved = SavedRoot();
  EXPECT_EQ(saved.CurrentCash, 250);
  EXPECT_EQ(saved.DecoreLevelData_Mirror, 2);
  EXPECT_EQ(saved.DecoreLevelData_Decore, 1);
}

TEST_F(RoomTest, AShortPurseIsRefusedWithAMessageAndNothingChanges) {
  // 120 is chosen to lie between the two first prices: too little for the mirror at 150, enough
  // for the decor at 100. One purse thus covers the refusal and the later purchase, which leaves
  // 20 and clears the message.
  WriteSave(5, 120);
  MakeHub();
  MakeRoom();
  bw::GameObject* screenObj = Make("RoomScreen");
  auto* screen = screenObj->AddComponent<UI_RoomDecoration>();
  screen->Message = MakeShown("Message", screenObj)->AddComponent<bw::Text>();
  screen->Mirror_Price = MakeShown("MirrorPrice", screenObj)->AddComponent<bw::Text>();
  screen->Mirror_Level = MakeShown("MirrorLevel", screenObj)->AddComponent<bw::Text>();
  screen->Open();
  EXPECT_EQ(screen->Mirror_Price->text, "Upgrade 150");
  EXPECT_EQ(screen->Mirror_Level->text, "1 / 6");
  screen->Buy_Mirror();
  EXPECT_EQ(screen->Message->text, "Not enough cash: this upgrade costs 150");
  EXPECT_FALSE(Shown(mirror, 1));
  EXPECT_EQ(save->getCurrentCash(), 120);
  EXPECT_EQ(SavedRoot().DecoreLevelData_Mirror, 1);
  EXPECT_EQ(SavedRoot().CurrentCash, 120);

  screen->Buy_Decor();  // 100 is enough
  EXPECT_EQ(screen->Message->text, "");
  EXPECT_EQ(SavedRoot().DecoreLevelData_Decore, 2);
  EXPECT_EQ(save->getCurrentCash(), 20);
}

TEST_F(RoomTest, AFamilyWithNothingLeftSaysSo) {
  // With 5000 cash the refusal cannot come from a short purse; it comes from the mirror already
  // being at level 6 of 6.
  WriteSave(5, 5000, 0, 6, 1, 1);
  MakeHub();
  MakeRoom();
  EXPECT_EQ(room->Buy(DecoreBaseType::IsMorror), RoomDecore_Manager::BuyResult::AllDone);
  EXPECT_EQ(save->getCurrentCash(), 5000);
  EXPECT_EQ(UI_RoomDecoration::PriceText(mirror->getCash()), "Complete");
}

TEST_F(RoomTest, ARestartRebuildsTheBoughtRoomWithoutEntrances) {
  WriteSave(5, 1000);
  MakeHub();
  MakeRoom();
  ASSERT_EQ(room->Buy(DecoreBaseType::IsMorror), RoomDecore_Manager::BuyResult::Bought);
  ASSERT_EQ(room->Buy(DecoreBaseType::IsFurniture), RoomDecore_Manager::BuyResult::Bought);

  // Restart destroys the old world, so hub, save, room and the family pointers dangle until
  // MakeHub and MakeRoom assign them again. No save is written in between: the rebuilt room can
  // only come from what the two purchases stored.
  Restart();
  MakeHub();
  MakeRoom();
  EXPECT_EQ(save->getCurrentCash(), 1000 - 150 - 120);
  EXPECT_TRUE(Shown(mirror, 1));
  EXPECT_FALSE(Shown(mirror, 0));
  EXPECT_TRUE(Shown(furniture, 0));
  EXPECT_TRUE(Shown(furniture, 1));
  EXPECT_FALSE(Shown(furniture, 2));
  EXPECT_FALSE(Entrance(mirror, 1)->enabled()) << "rebuilt, not bought again";
  EXPECT_FALSE(Entrance(furniture, 1)->enabled());
}

// Day 4's look finished: the save moves to day 5 and unlocks the room; the room button then
// opens the room screen instead of its lock message.
TEST_F(RoomTest, FinishingDayFourUnlocksTheRoomButton) {
  // WriteSave sets the unlock flag only from day 5 on, so this save starts with the room locked.
  WriteSave(4, 300);
  MakeHub();
  MakeRefs({120});
  hub->InitializeDayNumber_UIInfo(4);
  bw::GameObject* screenObj = Make("RoomScreen");
  auto* screen = screenObj->AddComponent<UI_RoomDecoration>();
  bw::GameObject* buttonObj = Make("RoomButton");
  auto* button = buttonObj->AddComponent<Room_Button>();
  button->unlockFlag = MainMenuUnlock::RoomDecore;
  button->RoomScreen = screen;
  Show(buttonObj);
  EXPECT_FALSE(button->Is_Unlocked);
  button->Press();
  EXPECT_FALSE(screenObj->activeSelf()) << "locked before day 5";

  save->AddCurrentLevelData();
  EXPECT_EQ(SavedRoot().CurrentDay, 5);
  EXPECT_TRUE(SavedRoot().IsRoomDecoreUnlocked);
  // Switching the button off and on enables it afresh; the new unlock state is checked only after
  // that.
  buttonObj->SetActive(false);
  buttonObj->SetActive(true);  // the main menu opens again
  EXPECT_TRUE(button->Is_Unlocked);
  button->Press();
  EXPECT_TRUE(screenObj->activeSelf());
}

}  // namespace
}  // namespace game::test
