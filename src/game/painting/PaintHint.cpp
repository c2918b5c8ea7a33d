/*
 * Runs a small state machine once per Update. PaintingTaskStarted arms it and notes the driver's
 * stamp count; Update then disarms it when that count has risen, restarts the wait, or places and
 * shows the hand. Each early exit of Update goes through ShowHand(false), so a frame that stops
 * short cannot leave the hand showing.
 */
#include "game/painting/PaintHint.h"

#include <cmath>

#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/PaintFromScript.h"
#include "game/settings/OverlayPanel.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::PaintHint)

namespace game {

void PaintHint::Awake() {
  Instance = this;
  ShowHand(false);
}

void PaintHint::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool PaintHint::HandShown() const { return Hand && Hand->activeSelf(); }

void PaintHint::ShowHand(bool shown) {
  if (bw::GameObject* hand = Hand.get(); hand && hand->activeSelf() != shown) hand->SetActive(shown);
}

void PaintHint::PaintingTaskStarted() {
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr;
  // The first painting task of a level (a new level object, or the first ever seen).
  const bool first = !seenLevel_ || level != level_.get();
  // Without this flag the very first task would not arm when there is no running level: the level
  // and the empty level_ are both null and compare equal.
  seenLevel_ = true;
  level_.Reset(level);
  armed_ = first;
  idle_ = 0;
  rub_ = 0;
  PaintFromScript* driver = refs ? refs->_PaintFromScript.get() : nullptr;
  stampsAtArm_ = driver ? driver->StampCount() : 0;
  ShowHand(false);
}

void PaintHint::Update() {
  if (!armed_) return ShowHand(false);
  ReferenceManager* refs = ReferenceManager::Instance;
  PaintFromScript* driver = refs ? refs->_PaintFromScript.get() : nullptr;
  if (!driver) return ShowHand(false);
  if (driver->StampCount() > stampsAtArm_) {
    armed_ = false;  // the player has painted: the hint is done
    return ShowHand(false);
  }
  const float dt = world().clock().deltaTime;
  bw::GameObject* tool = driver->CurrentTool.get();
  bw::GameObject* tip = driver->DUMMYOBJ ? driver->DUMMYOBJ.get() : tool;
  bw::Input* input = bw::Input::Of(world());
  const bool touching = input && input->touchCount() > 0;
  if (!tip || !tool->activeInHierarchy() || driver->DisabelInput || touching || OverlayPanel::AnyShown(world())) {
    idle_ = 0;
    return ShowHand(false);
  }
  idle_ += dt;
  if (idle_ < WaitDelay) return ShowHand(false);
  // rub_ is the phase of the stroke, kept in 0 to 1; a RubPeriod of zero or less freezes it. At
  // phase 0.25 the sine is 1, so a RubWidth of 0.45 moves the hand 0.45 across and 0.1125 up.
  rub_ += RubPeriod > 0 ? dt / RubPeriod : 0;
  rub_ -= std::floor(rub_);
  const float along = std::sin(rub_ * 2 * float(M_PI)) * RubWidth;
  if (bw::GameObject* hand = Hand.get()) {
    const bw::Vec3 at = tip->position() + Offset;
    hand->SetPosition({at.x + along, at.y + along * 0.25f, at.z});
  }
  ShowHand(true);
}

}  // namespace game
