// Decorations land only on the spots a style offers, one spot after the other, each with the
// picture selected in the decoration menu; after the last spot the style goes on.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/common/LevelRun.h"
#include "game/diy/DIY_Decorations.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/menus/DynamicScroolMenu_Generator.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {
namespace {

// Sets up a style runner whose single entry is a decoration task with three spots, above it a
// level that only counts how often it is asked to go on. NextTask on the runner starts the task,
// which offers the first spot; Action on an offered spot places the menu's selected picture and
// offers the next. After the third spot the runner has no entry left and calls NextTask on
// refs->CurrentLevel, which is why the level must be registered there.
class StepLevel : public LevelRun {
  BW_COMPONENT(StepLevel, LevelRun)
 public:
  int nexts = 0;
  void NextTask() override { ++nexts; }
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
};

class DIYDecorationsTest : public GameSceneTest {
 protected:
  DIYDecorationsTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    level = MakeShown("Level")->AddComponent<StepLevel>();
    refs->CurrentLevel = level;
    runner = MakeShown("Style")->AddComponent<DIY_Level_Type_03>();
    bw::GameObject* taskObj = MakeShown("Decorations", runner->gameObject());
    task = taskObj->AddComponent<Task_DIY_ItemSelection_PoducesProcedural>();
    generator = taskObj->AddComponent<DynamicScroolMenu_Generator>();
    // The two pictures differ so that the path found on a spot tells which entry was selected.
    generator->IconsInfo = {{ButtonType::IsUnlocked, bw::SpriteAsset{"art/diy/star_0.svg"}},
                            {ButtonType::IsUnlocked, bw::SpriteAsset{"art/diy/star_1.svg"}}};
    task->_DynamicScroolMenu_Generator = generator;
    for (int i = 0; i < 3; ++i) {
      bw::GameObject* s = MakeShown("Spot_" + std::to_string(i), taskObj);
      auto* spot = s->AddComponent<DIY_DecorationSpot>();
      spot->Marker = Make("Marker", s);
      bw::GameObject* d = Make("Decoration", s);
      spot->Decoration = d->AddComponent<bw::SpriteRenderer>();
      spots.push_back(spot);
      task->Access_Interactables.emplace_back(spot);
    }
    // This spot is missing from Access_Interactables, so the task cannot offer it. Its decoration
    // object is already visible, yet Placed() must stay false: visibility alone does not count as
    // placed.
    bw::GameObject* outside = MakeShown("NotASpot");
    stray = outside->AddComponent<DIY_DecorationSpot>();
    stray->Decoration = MakeShown("Decoration", outside)->AddComponent<bw::SpriteRenderer>();
    runner->Alltasks_New.push_back({bw::Ref<Task_Base>(task)});
  }

  // Gives one character per spot in list order: "-" for an empty one, "x" for a placed one whose
  // picture path ends in "g", as the .svg paths do, and "?" for another path. With only the first
  // spot filled it reads "x--".
  std::string Placed() const {
    std::string out;
    for (DIY_DecorationSpot* s : spots) out += s->Placed() ? (s->Decoration->sprite.path.back() == 'g' ? "x" : "?") : "-";
    return out;
  }

  ReferenceManager* refs{};
  StepLevel* level{};
  DIY_Level_Type_03* runner{};
  Task_DIY_ItemSelection_PoducesProcedural* task{};
  DynamicScroolMenu_Generator* generator{};
  std::vector<DIY_DecorationSpot*> spots;
  DIY_DecorationSpot* stray{};
};

TEST_F(DIYDecorationsTest, SpotsAreOfferedInTurnAndOnlyAnOfferedSpotTakesADecoration) {
  runner->NextTask();
  EXPECT_TRUE(spots[0]->Offered);
  EXPECT_TRUE(spots[0]->Marker->activeSelf());
  EXPECT_FALSE(spots[1]->Offered);

  spots[2]->Action();  // not offered yet
  stray->Action();     // an object that no decoration task offers
  EXPECT_EQ(Placed(), "---");
  EXPECT_FALSE(stray->Placed());

  spots[0]->Action();
  EXPECT_EQ(spots[0]->Decoration->sprite.path, "art/diy/star_0.svg") << "the menu's first entry is selected";
  EXPECT_FALSE(spots[0]->Marker->activeSelf());
  EXPECT_TRUE(spots[1]->Offered);
  // If this repeated press counted as a placement, the task would move on a spot too early and the
  // level would be called before spot 2 is filled.
  spots[0]->Action();  // a placed spot is not offered again
  spots[1]->Action();
  EXPECT_EQ(level->nexts, 0);
  spots[2]->Action();
  EXPECT_EQ(Placed(), "xxx");
  EXPECT_EQ(level->nexts, 1) << "after the last spot the style's runner goes on (to the level here)";
}

TEST_F(DIYDecorationsTest, SkippingShowsThePlacedDecorations) {
  // The spot is filled directly, without starting the task, and then hidden by hand, so only
  // SkipTasks can make it visible again.
  spots[1]->Place(bw::SpriteAsset{"art/diy/star_1.svg"});
  spots[1]->Decoration->gameObject()->SetActive(false);
  task->SkipTasks();
  EXPECT_TRUE(spots[1]->Decoration->gameObject()->activeSelf());
  EXPECT_FALSE(spots[0]->Decoration->gameObject()->activeSelf()) << "an empty spot stays empty";
}

}  // namespace
}  // namespace game::test
