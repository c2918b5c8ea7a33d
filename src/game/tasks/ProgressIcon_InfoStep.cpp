/*
 * Displays one slot of a progress row, with an icon and a look that depends on its state.
 * UpdateState() is the single place here that changes the look: it records the state, refreshes
 * the row's layout, then sets visibility, background colour and scale.
 */
#include "game/tasks/ProgressIcon_InfoStep.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"

BW_REGISTER_COMPONENT(game::ProgressIcon_InfoStep)

namespace game {

// Changes the picture only, leaving state and colours alone; with no image assigned it does
// nothing.
void ProgressIcon_InfoStep::SetIcon(const bw::SpriteAsset& sprite) {
  if (bw::UiImage* icon = ICON.get()) icon->SetSpriteAsset(sprite);
}

void ProgressIcon_InfoStep::UpdateState(ActiveState state) {
  state_ = state;
  // Off and on again so the row lays out anew with this slot's new size.
  if (bw::GameObject* row = gameObject()->parent())
    if (auto* layout = row->GetComponent<bw::HorizontalLayoutGroup>()) {
      layout->SetEnabled(false);
      layout->SetEnabled(true);
    }
  auto show = [](const bw::Ref<bw::GameObject>& o, bool on) {
    if (bw::GameObject* obj = o.get()) obj->SetActive(on);
  };
  auto background = [this](bw::Color c) {
    if (bw::UiImage* bg = BG.get()) bg->color = c;
  };
  switch (state) {
    case ActiveState::Disable:
      show(Working, false);
      show(Completed, false);
      gameObject()->SetActive(false);
      break;
    case ActiveState::UnComplete:
      // A slot that was set to Disable is inactive, so the other states have to switch it on
      // again.
      gameObject()->SetActive(true);
      background(UnCompleteColor);
      show(Working, false);
      show(Completed, false);
      break;
    case ActiveState::Working:
      gameObject()->SetActive(true);
      background(WorkingColor);
      show(Working, false);
      show(Completed, false);
      break;
    case ActiveState::Completed:
      gameObject()->SetActive(true);
      background(CompleteColor);
      show(Working, false);
      show(Completed, true);
      break;
  }
  // Every state sets the scale, Disable included, so a slot leaving Working returns to kIdleScale.
  float s = state == ActiveState::Working ? kWorkingScale : kIdleScale;
  gameObject()->SetLocalScale({s, s, 1});
}

}  // namespace game
