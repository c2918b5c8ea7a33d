// A reloaded game scene brings a second hub and with it a second item menu, which goes away at once:
// the persistent menu stays the host throughout, so menus still open after going home.
#include <gtest/gtest.h>

#include "MenuFixture.h"

namespace game::test {
namespace {

class SecondItemMenuTest : public MenuTest {};

TEST_F(SecondItemMenuTest, TheFirstMenuStaysTheHostWhenASecondComesAndGoes) {
  Wake();
  ASSERT_EQ(MakeUp_ScrolMenu::Instance, menu);
  bw::GameObject* other = MakeShown("DuplicateHubMenu");
  auto* second = other->AddComponent<MakeUp_ScrolMenu>();
  EXPECT_EQ(MakeUp_ScrolMenu::Instance, menu);
  EXPECT_EQ(ItemMenuHost::Current, menu);
  world->Destroy(other);
  Frames(1);
  EXPECT_EQ(MakeUp_ScrolMenu::Instance, menu);
  EXPECT_EQ(ItemMenuHost::Current, menu);
  (void)second;
  // Once the first goes, a later menu becomes the host.
  world->Destroy(menuObj);
  Frames(1);
  EXPECT_EQ(MakeUp_ScrolMenu::Instance, nullptr);
  auto* third = MakeShown("NextMenu")->AddComponent<MakeUp_ScrolMenu>();
  EXPECT_EQ(MakeUp_ScrolMenu::Instance, third);
}

}  // namespace
}  // namespace game::test
