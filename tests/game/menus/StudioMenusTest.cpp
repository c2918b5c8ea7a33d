// The studio's menus: every item the player may use now is offered, every item behind an
// advertisement or a day is left out (and asks for nothing if pressed anyway), and after the
// studio the same menu offers its locked items as before, with their tags.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/common/StudioSession.h"

namespace game::test {
namespace {

class StudioMenusTest : public MenuTest {
 protected:
  // The studio session lives outside the fixture, so it is ended before and after each test; a
  // test that stops early while it is on cannot pass it to the next.
  StudioMenusTest() { studio::End(); }
  ~StudioMenusTest() override { studio::End(); }
  // Joins the indexes of the buttons still active, so "02" means the first and third are offered.
  // Readable only for menus of up to ten entries.
  std::string Offered(UI_ItemsInfoHolder* sub) {
    std::string out;
    for (int i = 0; i < sub->EntryCount(); ++i)
      if (Button(sub, i)->gameObject()->activeSelf()) out += std::to_string(i);
    return out;
  }
};

// One button is set up again for each row. A record opens the day and Ad_Unlock items, but does
// not help a DIY entry or an OnlyOn_AdUnlock item, and reaching the day is not enough by itself:
// day 6 against unlock day 5 stays locked until recorded.
TEST_F(StudioMenusTest, LockedForPlayerFollowsTheLockStatesTheDayAndTheUnlockRecords) {
  struct LockCase {
    const char* what;
    ItemUnlockedStatus status;
    int unlockDay, playerDay;
    bool recorded, diy, locked;
  };
  const LockCase cases[] = {
      {"open", ItemUnlockedStatus::Unlocked, 0, 1, false, false, false},
      {"new", ItemUnlockedStatus::New, 0, 1, false, false, false},
      {"a try before its day", ItemUnlockedStatus::TryOnce_Ad_DaySpecif, 5, 2, false, false, true},
      {"its day come, not yet unlocked", ItemUnlockedStatus::TryOnce_Ad_DaySpecif, 5, 6, false, false, true},
      {"its day come and unlocked for good", ItemUnlockedStatus::TryOnce_Ad_DaySpecif, 5, 6, true, false, false},
      {"an advertisement unlock", ItemUnlockedStatus::Ad_Unlock, 0, 1, false, false, true},
      {"an advertisement unlock already watched", ItemUnlockedStatus::Ad_Unlock, 0, 1, true, false, false},
      {"a DIY entry keeps no record", ItemUnlockedStatus::Ad_Unlock, 0, 1, true, true, true},
      {"open only after each advertisement", ItemUnlockedStatus::OnlyOn_AdUnlock, 0, 1, true, false, true},
  };
  UnlockedItems_Data* records = MakeShown("Records")->AddComponent<UnlockedItems_Data>();
  UI_ItemsInfoHolder* sub = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 1);
  UI_ItemSelection_Base* button = Button(sub, 0);
  for (const LockCase& c : cases) {
    // Every row uses the same item, EyeLenses 0, so a record left by an earlier row would open a
    // later one.
    records->ClearALLData();
    if (c.recorded) records->SetTo_UnlockStatus(ItemType::EyeLenses, 0);
    button->HaveUnlockAbleFeatures = true;
    button->itemType = ItemType::EyeLenses;
    button->IsDIY_Menu = c.diy;
    button->itemUnlockedStatus = c.status;
    button->UnlockDay = c.unlockDay;
    day = c.playerDay;
    EXPECT_EQ(button->LockedForPlayer(), c.locked) << c.what;
  }
  // Uses the status that stays locked even with a record, so the answer can only come from the
  // missing lock features.
  button->HaveUnlockAbleFeatures = false;
  button->itemUnlockedStatus = ItemUnlockedStatus::OnlyOn_AdUnlock;
  EXPECT_FALSE(button->LockedForPlayer()) << "a button without lock features is never locked";
}

TEST_F(StudioMenusTest, TheStudioLeavesLockedItemsOutAndTheMenuGetsThemBackAfterwards) {
  // One item of each sort: open, advertisement, new, and a day item for day 9. Only 0 and 2 are
  // free.
  UI_ItemsInfoHolder* lips = AddSubMenu<Eye_ColorShaders_Button>(
      ItemType::LipStick_Shades, 4,
      {{}, {ItemUnlockedStatus::Ad_Unlock}, {ItemUnlockedStatus::New}, {ItemUnlockedStatus::TryOnce_Ad_DaySpecif, 9}});
  // Advertisements would be granted if asked for, so the empty placements list shows that the
  // press never asked.
  AnswerAds(true);
  Wake();
  studio::Begin();
  Show(lips->gameObject());
  Advance(1.0f);
  EXPECT_EQ(Offered(lips), "02");
  Button(lips, 1)->ButtonPressed();  // a scripted press of the hidden button
  EXPECT_TRUE(placements.empty()) << "nothing is asked for in the studio";

  studio::End();
  // The menu is closed and opened again so that its items are set up with the studio over.
  lips->gameObject()->SetActive(false);
  Show(lips->gameObject());
  Advance(1.0f);
  EXPECT_EQ(Offered(lips), "0123");
  EXPECT_TRUE(On(Button(lips, 1)->UnlockOnAd_Tag)) << "tagged as before";
  Button(lips, 1)->ButtonPressed();
  // The list holds this one request, so the earlier press inside the studio left nothing behind.
  // The text ends in the item kind's name.
  EXPECT_EQ(placements, std::vector<std::string>{"itemSelectTypeLipStick_Shades"}) << "and asks as before";
}

}  // namespace
}  // namespace game::test
