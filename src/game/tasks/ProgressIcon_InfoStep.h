#pragma once
// ProgressIcon_InfoStep: one icon slot of the step bar. Its state shows how far the sub-step is:
//   Disable     slot hidden, both markers hidden
//   UnComplete  slot shown, background UnCompleteColor, markers hidden
//   Working     slot shown, background WorkingColor, markers hidden
//   Completed   slot shown, background CompleteColor, Working marker hidden, Completed shown
// The slot is scaled to 1 while Working and to 0.5 in every other state. Missing markers or images
// are skipped.
#include "game/tasks/UI_Progress_IconType.h"
#include "platform/base/Math.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"

namespace bw {
class UiImage;
}

namespace game {

class ProgressIcon_InfoStep : public bw::Component {
  BW_COMPONENT(ProgressIcon_InfoStep, bw::Component)
 public:
  enum class ActiveState { Disable = 0, UnComplete = 1, Working = 2, Completed = 3 };

  static constexpr float kWorkingScale = 1;
  static constexpr float kIdleScale = 0.5f;

  game::UI_Progress_IconType UI_Progress_IconType = game::UI_Progress_IconType::Foundation;
  bw::Color UnCompleteColor{1, 1, 1, 0.6f};
  bw::Color WorkingColor{1, 0.82f, 0.89f, 1};
  bw::Color CompleteColor{0.98f, 0.56f, 0.71f, 1};
  bw::Ref<bw::GameObject> Working;    // the working marker (every state hides it)
  bw::Ref<bw::GameObject> Completed;  // the tick shown when the sub-step is done
  bw::Ref<bw::UiImage> ICON;
  bw::Ref<bw::UiImage> BG;
  BW_FIELDS(UI_Progress_IconType, UnCompleteColor, WorkingColor, CompleteColor, Working, Completed, ICON, BG)

  void UpdateState(ActiveState state);
  void SetIcon(const bw::SpriteAsset& sprite);
  // The state last set (Disable before any).
  ActiveState CurrentState() const { return state_; }

 private:
  ActiveState state_ = ActiveState::Disable;
};

}  // namespace game

BW_ENUM(game::ProgressIcon_InfoStep::ActiveState, Disable, UnComplete, Working, Completed)
