// The spreading task: it watches only from 5 s after its start; above 65 % painted Next is offered,
// above 90 % (outside a DIY level) the surface is completed and Next pressed for the player 0.5 s
// later, once, and not when she pressed it herself. The layer is the primer masking manager's when
// the character has one, else the item of the task's slot.
#include <gtest/gtest.h>

#include "LayeredTaskFixture.h"
#include "game/tasks/Task_SpreadFoundation_Masking.h"

namespace game::test {
namespace {

// Stands in for the primer masking manager: it paints its own sprite and notes its calls.
class PrimerLayer : public CharItem_Base {
 public:
  int initialised = 0, finished = 0;
  void Initilaize() override { ++initialised; }
  void FinishedAlltasks() override { ++finished; }
};

class SpreadTaskTest : public LayeredTaskTest {
 protected:
  SpreadTaskTest() {
    spread = AddLevelTask<Task_SpreadFoundation_Masking>("Spread");
    spread->characterItems = CharacterItems::EyeShadeMasks_R;
    spread->Task_Base::tool = Tools::BaseSpunh;
    AddWaiting("After");
  }
  ~SpreadTaskTest() override { Task_SpreadFoundation_Masking::PrimerMaskingManager = nullptr; }

  // Starts the level and waits until the task watches (5 s after it started).
  void StartWatching() {
    StartLevel();
    Advance(5.05f);
    ASSERT_TRUE(spread->OneTime2);
  }

  Task_SpreadFoundation_Masking* spread{};
};

struct ShareCase {
  const char* name;
  int cells;  // of 25 brush cells
  bool diy;
  bool nextShown;
  bool pressedForHer;
};

class SpreadShareTest : public SpreadTaskTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(SpreadShareTest, NextAt65AndTheAutomaticPressAt90) {
  const ShareCase& c = GetParam();
  ReferenceManager::IsDIYLevel = c.diy;
  StartWatching();
  ASSERT_EQ(Surface(), masks->Get_CharItem(0)->spriteRenderer.get())
      << "without a primer manager, the slot's item";
  Paint(c.cells);
  Advance(0.45f);
  EXPECT_TRUE(Take().empty()) << "no press before half a second";
  Advance(0.1f);
  const bool pressed = Take() == std::vector<std::string>{"init:After"};
  EXPECT_EQ(pressed, c.pressedForHer);
  if (!pressed) {
    EXPECT_EQ(screen->NextShown(), c.nextShown);
  }
  if (c.pressedForHer) {
    EXPECT_FLOAT_EQ(surface->CoveredShare(), 1) << "the surface was completed";
  }
  Advance(2);
  EXPECT_TRUE(Take().empty()) << "pressed once at most";
}

INSTANTIATE_TEST_SUITE_P(Shares, SpreadShareTest,
                         ::testing::Values(ShareCase{"share_64", 16, false, false, false},
                                           ShareCase{"share_68", 17, false, true, false},
                                           ShareCase{"share_88", 22, false, true, false},
                                           ShareCase{"share_92", 23, false, false, true},
                                           ShareCase{"share_92_in_diy", 23, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpreadTaskTest, NothingIsWatchedDuringTheFirstFiveSeconds) {
  StartLevel();
  Paint(25);
  Advance(4.8f);
  EXPECT_FALSE(screen->NextShown());
  EXPECT_TRUE(Take().empty());
  Advance(0.3f);  // the watch starts and finds everything painted
  Advance(0.6f);
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
}

TEST_F(SpreadTaskTest, APressByThePlayerBeforeTheAutomaticOneIsTheOnlyPress) {
  StartWatching();
  Paint(17);
  Advance(0.6f);
  ASSERT_TRUE(screen->NextShown());
  Paint(25);
  Frames(1);  // above 90 %: the automatic press is due in 0.5 s
  PressNext();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  Advance(1);
  EXPECT_TRUE(Take().empty()) << "the automatic press does not finish the next task";
}

TEST_F(SpreadTaskTest, ThePrimerManagersLayerIsSpreadAndItsFinishShowsTheFoundation) {
  bw::GameObject* o = MakeShown("PrimerMasking", charObj);
  auto* primer = o->AddComponent<PrimerLayer>();
  primer->spriteRenderer = masks->Get_CharItem(1)->spriteRenderer;
  Task_SpreadFoundation_Masking::PrimerMaskingManager = [primer](Character&) -> CharItem_Base* {
    return primer;
  };
  StartWatching();
  EXPECT_EQ(primer->initialised, 1);
  EXPECT_EQ(Surface(), primer->spriteRenderer.get());
  Paint(24);
  Advance(0.6f);
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  EXPECT_EQ(primer->finished, 1);
}

}  // namespace
}  // namespace game::test
