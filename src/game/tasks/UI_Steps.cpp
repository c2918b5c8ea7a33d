/*
 * Drives the row of step icons through two lists: the fixed slots and the active ones rebuilt by
 * initializeUI. ActivatTask works on the active list alone, so initializeUI has to run first.
 */
#include "game/tasks/UI_Steps.h"

#include "game/tasks/ProgressIcon_InfoStep.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_Steps)

namespace game {

using State = ProgressIcon_InfoStep::ActiveState;

void UI_Steps::initializeUI(const std::vector<bw::SpriteAsset>& sprites, int CurrentStepCount) {
  activeProgressIcons_Infos.clear();
  // Every slot is reset, so icons of an earlier, longer step do not linger.
  for (const auto& slot : progressIcon_Infos)
    if (ProgressIcon_InfoStep* s = slot.get()) s->UpdateState(State::Disable);
  if (sprites.size() > progressIcon_Infos.size())
    bw::Log::Warn("step bar: ", sprites.size(), " icons for ", progressIcon_Infos.size(),
                  " slots; the rest are left out");
  for (size_t i = 0; i < sprites.size() && i < progressIcon_Infos.size(); ++i) {
    ProgressIcon_InfoStep* slot = progressIcon_Infos[i].get();
    if (!slot) continue;
    slot->SetIcon(sprites[i]);
    activeProgressIcons_Infos.emplace_back(slot);
    slot->UpdateState(State::UnComplete);
  }
  if (!activeProgressIcons_Infos.empty()) activeProgressIcons_Infos.front()->UpdateState(State::Working);
  gameObject()->SetActive(true);
  if (bw::Text* text = StepTxt.get()) text->text = Caption(CurrentStepCount);
}

void UI_Steps::ActivatTask(int index) {
  for (size_t i = 0; i < activeProgressIcons_Infos.size(); ++i) {
    ProgressIcon_InfoStep* slot = activeProgressIcons_Infos[i].get();
    if (!slot) continue;
    // Signed, to compare properly with index: a negative index leaves every slot UnComplete. With
    // three active slots, index 1 gives Completed, Working, UnComplete.
    long at = static_cast<long>(i);
    slot->UpdateState(at < index ? State::Completed : at == index ? State::Working : State::UnComplete);
  }
}

void UI_Steps::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
