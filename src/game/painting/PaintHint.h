#pragma once
// PaintHint: the first painting task of a level shows a newcomer what to do. Once the tool is in
// place, after WaitDelay seconds without a touch a hand appears beside the tool's tip and rubs
// back and forth (RubWidth world units either way, one stroke in RubPeriod seconds); a touch hides
// it and starts the wait again; the first stamp the player makes ends the hint for good. Later
// painting tasks of the same level show nothing. The hand is hidden while the tool slides in and
// while an overlay panel is shown (OverlayPanel).
//
// One per game scene (Instance set on wake). Task_Masking calls PaintingTaskStarted when it begins.
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class LevelRun;

class PaintHint : public bw::Component {
  BW_COMPONENT(PaintHint, bw::Component)
 public:
  static inline PaintHint* Instance = nullptr;

  bw::Ref<bw::GameObject> Hand;  // the hand's object (tools layer), hidden until the hint shows
  float WaitDelay = 2;           // seconds without a touch before the hand shows
  float RubPeriod = 1.0f;        // seconds for one rub there and back
  float RubWidth = 0.45f;        // world units either way
  bw::Vec3 Offset{0.3f, -0.35f, 0};  // from the tool's tip to the middle of the rub
  BW_FIELDS(Hand, WaitDelay, RubPeriod, RubWidth, Offset)

  // A painting task began: the first one of the running level arms the hint; any other disarms it.
  void PaintingTaskStarted();
  bool Armed() const { return armed_; }
  bool HandShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ShowHand(bool shown);

  bw::Ref<LevelRun> level_;  // the level whose first painting task armed it
  bool seenLevel_ = false;
  bool armed_ = false;
  int stampsAtArm_ = 0;
  float idle_ = 0;
  float rub_ = 0;
};

}  // namespace game
