// A hair-replacing item (Activator_Button) hides the hair only when its item goes on: at once when
// free, after a watched advertisement when locked; a refused advertisement leaves the hair on and
// offers no Next.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/menus/UnlockedItems_Data.h"

namespace game::test {
namespace {

class ActivatorButtonTest : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ActivatorButtonTest, TheHairHidesWhenTheItemGoesOn) {
  const bool granted = GetParam();
  bw::GameObject* hairObj = MakeShown("Hairs", character->gameObject());
  auto* hairs = hairObj->AddComponent<CharacterItems_InfoHolder>();
  hairs->characterItems = CharacterItems::Hairs;
  character->AllItems.push_back({CharacterItems::Hairs, hairs});
  character->BuildSlotMap();
  menuObj->AddComponent<UnlockedItems_Data>();
  auto* hats = AddSubMenu<Activator_Button>(ItemType::HairsNew, 2, {{}, {ItemUnlockedStatus::Ad_Unlock, 0}});
  Wake();
  hats->gameObject()->SetActive(true);  // shown without the menu's own first press
  Frames(2, 1.0f / 60);
  ASSERT_TRUE(hairObj->activeSelf());

  AnswerAds(granted);
  Button(hats, 1)->ButtonPressed();
  EXPECT_EQ(hairObj->activeSelf(), !granted) << "the locked hat goes on only after the advertisement";
  if (!granted) {
    Button(hats, 0)->ButtonPressed();
    EXPECT_FALSE(hairObj->activeSelf()) << "a free hat goes on at once";
  }
}

INSTANTIATE_TEST_SUITE_P(Advertisement, ActivatorButtonTest, ::testing::Values(true, false));

}  // namespace
}  // namespace game::test
