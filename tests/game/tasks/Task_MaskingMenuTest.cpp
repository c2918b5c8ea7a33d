// A masking task with an item kind opens that kind's menu with the painted sprite as the only
// colour target (the light foundation menu becoming the dark one for a dark-toned character), and
// hides the menus when it finishes; without a kind it leaves the menus alone.
#include <gtest/gtest.h>

#include <vector>

#include "TaskSceneFixture.h"
#include "game/common/ItemMenuHost.h"
#include "game/tasks/Task_Masking.h"

namespace game::test {
namespace {

// Stands in for the item menu: records what it is asked.
class MaskingRecordingMenu : public ItemMenuHost {
 public:
  MaskingRecordingMenu() { Current = this; }
  ~MaskingRecordingMenu() override { Current = nullptr; }
  void ActiavateMenu(ItemType itemType, std::function<void()> callback) override {
    opened.push_back(itemType);
    if (callback) callback();
  }
  void DeAllActiavateMenu() override { ++hidden; }
  void SetUp_Dic() override {}
  std::vector<ItemType> opened;
  int hidden = 0;
};

class Task_MaskingMenuTest : public TaskSceneTest {
 protected:
  MaskingRecordingMenu menu;
};

TEST_F(Task_MaskingMenuTest, APaintingTaskWithAKindOpensItsMenuOnThePaintedSprite) {
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase, 1);
  task->itemType = ItemType::EyeColor_Shades;
  task->Initializetask();
  EXPECT_EQ(menu.opened, std::vector<ItemType>{ItemType::EyeColor_Shades});
  ASSERT_EQ(character->Current_ColorChangeableSprite.size(), 1u);
  EXPECT_EQ(character->Current_ColorChangeableSprite[0].get(), masks->collection[1]->spriteRenderer.get());
  // A pick tints exactly that sprite.
  character->UpdateColor(bw::Color(0.2f, 0.4f, 0.9f, 0.3f));
  EXPECT_EQ(masks->collection[1]->spriteRenderer->color, bw::Color(0.2f, 0.4f, 0.9f, 1));
  task->TaskFinished();
  EXPECT_EQ(menu.hidden, 1);
  EXPECT_TRUE(character->Current_ColorChangeableSprite.empty());
}

TEST_F(Task_MaskingMenuTest, TheFoundationMenuFollowsTheSkinToneAndNoKindMeansNoMenu) {
  auto* foundation = AddTask<Task_Masking>("Foundation", ScratchMode::Erase);
  foundation->itemType = ItemType::SkinFoundation_Light;
  character->DarkColorTone = true;
  foundation->Initializetask();
  EXPECT_EQ(menu.opened, std::vector<ItemType>{ItemType::SkinFoundation_Dark});
  foundation->TaskFinished();

  auto* plain = AddTask<Task_Masking>("Liner", ScratchMode::Erase);
  menu.opened.clear();
  menu.hidden = 0;
  plain->Initializetask();
  plain->TaskFinished();
  EXPECT_TRUE(menu.opened.empty());
  EXPECT_EQ(menu.hidden, 0);
}

}  // namespace
}  // namespace game::test
