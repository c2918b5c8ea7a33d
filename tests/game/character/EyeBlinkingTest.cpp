// The eye state turned into blinking: EyeBlinkingManager and the eyes that follow it.
#include <string>

#include "../core/GameSceneFixture.h"
#include "game/character/EyeBlinkingManager.h"
#include "game/character/EyesBlinking_Control.h"

namespace game::test {
namespace {

class EyeBlinkingTest : public GameSceneTest {
 protected:
  EyeBlinkingTest() {
    EyeBlinkingManager::ResetStatics();
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    bw::GameObject* eyes = Make("Eyes");
    control = eyes->AddComponent<EyesBlinking_Control>();
    control->OpenEye = MakeShown("Open", eyes);
    control->CloseEye = MakeShown("Closed", eyes);
    Show(eyes);
    managerObj = Make("Blinking");
    manager = managerObj->AddComponent<EyeBlinkingManager>();
  }
  ~EyeBlinkingTest() override { EyeBlinkingManager::ResetStatics(); }

  // "open", "closed", or "both"/"none" when the two drawings disagree.
  std::string Eyes() const {
    bool open = control->OpenEye->activeSelf(), closed = control->CloseEye->activeSelf();
    if (open && !closed) return "open";
    if (closed && !open) return "closed";
    return open ? "both" : "none";
  }

  ReferenceManager* refs{};
  EyesBlinking_Control* control{};
  bw::GameObject* managerObj{};
  EyeBlinkingManager* manager{};
};

TEST_F(EyeBlinkingTest, BlinkingKeepsTheEyesOpenForTheDelayThenClosedForAFifthOfASecond) {
  refs->UpdateEyeState(EyesState::Blinking);  // the locator's state before the manager wakes
  Show(managerObj);
  EXPECT_EQ(Eyes(), "open");
  EXPECT_TRUE(manager->BlinkingRoutine());
  struct Moment {
    float at;  // seconds since the cycle began
    const char* eyes;
  };
  float now = 0;
  for (Moment m :
       {Moment{1.4f, "open"}, Moment{1.55f, "closed"}, Moment{1.65f, "closed"}, Moment{1.75f, "open"},
        Moment{3.1f, "open"}, Moment{3.3f, "closed"}, Moment{3.45f, "open"}}) {
    Advance(m.at - now);
    now = m.at;
    EXPECT_EQ(Eyes(), m.eyes) << "at " << m.at << " s";
  }
  EXPECT_EQ(EyeBlinkingManager::CurrenteyesState, EyesState::Blinking);
}

TEST_F(EyeBlinkingTest, TheDelayIsTheLocatorsAuthoredOne) {
  float saved = ReferenceManager::EyeBlinkingDelay;
  ReferenceManager::EyeBlinkingDelay = 0.5f;
  Show(managerObj);
  refs->UpdateEyeState(EyesState::Blinking);
  Advance(0.45f);
  EXPECT_EQ(Eyes(), "open");
  Advance(0.1f);
  EXPECT_EQ(Eyes(), "closed");
  ReferenceManager::EyeBlinkingDelay = saved;
}

TEST_F(EyeBlinkingTest, AForcedStateStopsTheBlinkingUntilBlinkingIsAskedAgain) {
  Show(managerObj);
  refs->UpdateEyeState(EyesState::Blinking);
  Advance(1.0f);
  // Lid painting: the eyes stay shut however long it takes, with no blink left pending.
  refs->UpdateEyeState(EyesState::Close);
  EXPECT_EQ(Eyes(), "closed");
  EXPECT_FALSE(manager->BlinkingRoutine());
  Advance(6.0f);
  EXPECT_EQ(Eyes(), "closed");
  // Liner: open, and they stay open.
  refs->UpdateEyeState(EyesState::Open);
  EXPECT_EQ(Eyes(), "open");
  Advance(6.0f);
  EXPECT_EQ(Eyes(), "open");
  // Back to blinking: a fresh cycle, open first, the first blink a whole delay later.
  refs->UpdateEyeState(EyesState::Close);
  refs->UpdateEyeState(EyesState::Blinking);
  EXPECT_EQ(Eyes(), "open");
  Advance(1.4f);
  EXPECT_EQ(Eyes(), "open");
  Advance(0.2f);
  EXPECT_EQ(Eyes(), "closed");
}

TEST_F(EyeBlinkingTest, NoStateClosesBothEyesAndEndsTheCycle) {
  Show(managerObj);
  refs->UpdateEyeState(EyesState::Blinking);
  refs->UpdateEyeState(EyesState::None);
  EXPECT_EQ(Eyes(), "closed");
  Advance(3.0f);
  EXPECT_EQ(Eyes(), "closed");
  EXPECT_EQ(EyeBlinkingManager::CurrenteyesState, EyesState::None);
}

TEST_F(EyeBlinkingTest, AnEyeShownDuringAClosedStretchStartsClosed) {
  Show(managerObj);
  refs->UpdateEyeState(EyesState::Close);
  bw::GameObject* other = Make("OtherEyes");
  auto* second = other->AddComponent<EyesBlinking_Control>();
  second->OpenEye = MakeShown("Open2", other);
  second->CloseEye = Make("Closed2", other);
  Show(other);
  EXPECT_FALSE(second->OpenEye->activeSelf());
  EXPECT_TRUE(second->CloseEye->activeSelf());
  // A hidden eye stops listening: it keeps its look.
  other->SetActive(false);
  refs->UpdateEyeState(EyesState::Open);
  EXPECT_TRUE(second->CloseEye->activeSelf());
  EXPECT_EQ(Eyes(), "open");
}

TEST_F(EyeBlinkingTest, AHiddenManagerNeitherListensNorBlinks) {
  Show(managerObj);
  refs->UpdateEyeState(EyesState::Blinking);
  managerObj->SetActive(false);
  EXPECT_FALSE(manager->BlinkingRoutine());
  refs->UpdateEyeState(EyesState::Close);
  EXPECT_EQ(Eyes(), "open");
  Advance(2.0f);
  EXPECT_EQ(Eyes(), "open");
  // Shown again, it takes the locator's state at once.
  managerObj->SetActive(true);
  EXPECT_EQ(Eyes(), "closed");
}

}  // namespace
}  // namespace game::test
