#pragma once
// UI_Steps: the step bar on the gameplay screen: the caption "Step #" followed by the step number
// and a row of icon slots, one per sub-step of the running step.
//
// initializeUI(sprites, n): every slot is hidden and the active list cleared; slot i takes sprite
// i, joins the active list and becomes UnComplete; the first active slot becomes Working; the bar
// is shown with its caption. Sprites beyond the number of slots are left out (logged); with no
// sprite the bar shows its caption and no slot.
// ActivatTask(index): active slots before index become Completed, the one at index Working, later
// ones UnComplete (an index past the end completes them all).
//
// The bar lives under the gameplay screen, which names it (UI_GamePlay._uI_Steps).
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"

namespace bw {
class Text;
}

namespace game {

class ProgressIcon_InfoStep;

class UI_Steps : public bw::Component {
  BW_COMPONENT(UI_Steps, bw::Component)
 public:
  bw::Ref<bw::Text> StepTxt;
  std::vector<bw::Ref<ProgressIcon_InfoStep>> progressIcon_Infos;         // the slots, in order
  std::vector<bw::Ref<ProgressIcon_InfoStep>> activeProgressIcons_Infos;  // the slots in use
  BW_FIELDS(StepTxt, progressIcon_Infos, activeProgressIcons_Infos)

  void initializeUI(const std::vector<bw::SpriteAsset>& sprites, int CurrentStepCount);
  void ActivatTask(int index);
  // Hides the bar.
  void Deactivate();

  // "Step #" + n.
  static std::string Caption(int n) { return "Step #" + std::to_string(n); }
};

}  // namespace game
