#include "game/common/ReferenceManager.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ReferenceManager)

namespace game {

void ReferenceManager::Awake() { Instance = this; }

void ReferenceManager::OnEnable() {
  LayerIndex_Count = 0;
  IsWalkingTowardsDate = false;
  eyesState_Static = EyesState::Blinking;
}

void ReferenceManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ReferenceManager::UpdateEyeState(EyesState state) {
  eyesState_Static = state;
  OnEyeStateChange.Raise(state);
}

std::string ReferenceManager::getCurrTask_AnaliyticsInfo() {
  // The DIY eye collection (its current eye style and that style's running task) names the task
  // here once the DIY collections join the scene; until then no style is current.
  return {};
}

std::vector<std::string> ReferenceManager::AnalyticsInfo_TaskName() {
  if (!allowUseTaskName || appliedItemInfoo.empty()) return appliedItemInfoo;
  std::vector<std::string> out = appliedItemInfoo;
  out.insert(out.end() - 1, getCurrTask_AnaliyticsInfo());
  return out;
}

std::vector<std::string> ReferenceManager::WithShadeName(std::vector<std::string> values) const {
  if (!values.empty() && !appliedItemShadeName.empty()) values.push_back(appliedItemShadeName);
  return values;
}

}  // namespace game
