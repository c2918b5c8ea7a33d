// The painting task's strict gate, fed by the real surface and meter: a painted share of exactly a
// quarter keeps Next hidden, one more pixel in ten thousand (0.2501) shows it.
#include <gtest/gtest.h>

#include "PaintingFixture.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/Task_Masking.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

class ProgressGate : public PaintingTest {
 protected:
  void SetUp() override {
    MakePaintingScene();
    screen = MakeGameplayScreenWithHub();
    bw::GameObject* taskObj = world->CreateObject("Task");
    taskObj->SetActive(false);
    task = taskObj->AddComponent<Task_Masking>();
    task->_MaskSurfaceProgress.Reset(meter);
  }

  // A 100 x 100 sprite; `pixels` of it painted with a solid brush (a 50 x 50 block, then single
  // pixels on the next row), then the level starts the task and frames pass.
  void Paint(ScratchMode mode, int pixels) {
    bw::SpriteRenderer* zone = MakeSprite("Zone", 100, 100);
    task->spriteRenderer.Reset(zone);
    task->scratchMode = mode;
    task->gameObject()->SetActive(true);
    task->Initializetask();
    if (pixels >= 2500) {
      masks->SetEraseTexture(SolidBrush(50), 1);
      surface->ScratchAtImagePixel({25, 25});
    }
    masks->SetEraseTexture(SolidBrush(1), 1);
    for (int i = 0; i < pixels % 2500; ++i) surface->ScratchAtImagePixel({60.5f + i, 60.5f});
  }

  UI_GamePlay* screen = nullptr;
  Task_Masking* task = nullptr;
};

TEST_F(ProgressGate, AQuarterExactlyKeepsNextHiddenAndOneMorePixelShowsIt) {
  struct Case {
    ScratchMode mode;
    int pixels;  // painted in Erase, wiped in Restore
    bool next;
  };
  const Case cases[] = {
      {ScratchMode::Erase, 2500, false},   {ScratchMode::Erase, 2501, true},
      {ScratchMode::Restore, 2500, false}, {ScratchMode::Restore, 2501, true},
      {ScratchMode::Erase, 0, false},
  };
  for (const Case& c : cases) {
    Paint(c.mode, c.pixels);
    const float expected = float(double(c.pixels) / 10000.0);
    EXPECT_FLOAT_EQ(c.mode == ScratchMode::Erase ? meter->currentProgress : 1 - meter->currentProgress,
                    expected);
    Frames(45);  // 0.75 s: past the 0.5 s delay of Next
    EXPECT_EQ(screen->NextShown(), c.next) << int(c.mode) << " with " << c.pixels << " pixels";
    task->TaskFinished();
    screen->DisEnableNextButton();
  }
}

TEST_F(ProgressGate, TheFirstFrameOfATaskReadsItsFreshSurface) {
  // The previous task painted its whole surface; the next one must not pass on that value.
  Paint(ScratchMode::Erase, 0);
  masks->UpdateprogressTo_Full(ScratchMode::Erase);
  EXPECT_EQ(meter->currentProgress, 1);
  task->TaskFinished();
  Paint(ScratchMode::Erase, 0);
  Frames(45);
  EXPECT_FALSE(screen->NextShown());
  EXPECT_TRUE(task->OneTime) << "still watching: the fresh surface is empty";
}

}  // namespace
}  // namespace game::test
