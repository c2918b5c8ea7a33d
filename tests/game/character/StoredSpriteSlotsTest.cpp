// Items whose sprite comes from the resource store (CharItem_Info) in several slots at once: showing
// one slot's item never takes the sprite of another slot that is still shown.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "game/resources/ResourcesLoader.h"

namespace game::test {
namespace {

class StoredSpriteSlotsTest : public CharacterTestBase {
 protected:
  StoredSpriteSlotsTest() { loader = MakeShown("Loader")->AddComponent<ResourcesLoader>(); }
  CharacterItems_InfoHolder* StoredHolder(CharacterItems slot, const std::string& name, const std::string& folder) {
    auto* holder = AddHolder<CharacterItems_InfoHolder, CharItem_Info>(slot, name, 2);
    for (int i = 0; i < 2; ++i) {
      CharItem_Base* item = holder->collection[i].get();
      item->getFromResources = true;
      item->Res_Path = folder + "/" + name + "_" + std::to_string(i);
      WriteArt(item->Res_Path);
    }
    return holder;
  }
  static std::string SpriteOf(const CharacterItems_InfoHolder& holder, int i) {
    return holder.collection[i]->spriteRenderer->sprite.path;
  }
  ResourcesLoader* loader{};
};

TEST_F(StoredSpriteSlotsTest, ShowingAShirtKeepsTheHairThatIsShown) {
  auto* hair = StoredHolder(CharacterItems::Hairs, "hair", "Hairs");
  auto* shirt = StoredHolder(CharacterItems::Shirts, "shirt", "Shirts");
  Wake();
  hair->ActiaveItem(1);
  Frames(3);
  ASSERT_EQ(ShownItems(*hair), "1");
  ASSERT_EQ(SpriteOf(*hair, 1), "art/Hairs/hair_1.svg");
  shirt->ActiaveItem(0);
  Frames(3);
  EXPECT_EQ(ShownItems(*shirt), "0");
  EXPECT_EQ(SpriteOf(*shirt, 0), "art/Shirts/shirt_0.svg");
  EXPECT_EQ(SpriteOf(*hair, 1), "art/Hairs/hair_1.svg") << "the shirt took the hair's sprite";
  // Switching the shirt, then the hair, then hiding and showing the character: every shown item
  // keeps its own sprite.
  shirt->ActiaveItem(1);
  Frames(3);
  hair->ActiaveItem(0);
  Frames(3);
  charObj->SetActive(false);
  Wake();
  Frames(3);
  EXPECT_EQ(ShownItems(*hair), "0");
  EXPECT_EQ(ShownItems(*shirt), "1");
  EXPECT_EQ(SpriteOf(*hair, 0), "art/Hairs/hair_0.svg");
  EXPECT_EQ(SpriteOf(*shirt, 1), "art/Shirts/shirt_1.svg");
}

TEST_F(StoredSpriteSlotsTest, AnItemShownAgainAfterItsSpriteWasReleasedLoadsItAgain) {
  auto* hair = StoredHolder(CharacterItems::Hairs, "hair", "Hairs");
  Wake();
  hair->ActiaveItem(0);
  Frames(3);
  ASSERT_EQ(SpriteOf(*hair, 0), "art/Hairs/hair_0.svg");
  // The loader releases what it handed out (a screen that loads twice in a row does so).
  loader->UnloadExtraSprites();
  ASSERT_EQ(SpriteOf(*hair, 0), "");
  hair->collection[0]->gameObject()->SetActive(false);
  hair->collection[0]->Initilaize();
  Frames(3);
  EXPECT_EQ(SpriteOf(*hair, 0), "art/Hairs/hair_0.svg");
  EXPECT_TRUE(hair->collection[0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::test
