/*
 * Keeps one component reachable through Instance and hands its references and flags to the
 * engine's field visitor by name. Awake publishes the object and OnDestroy withdraws it, while
 * OnEnable puts the shared run state back to its start values. Eye changes go through
 * UpdateEyeState, which stores the state and then announces it. Analytics names are built on
 * request from appliedItemInfoo.
 */
#include "game/core/ReferenceManager.h"

#include "game/character/Character.h"
#include "game/core/LevelHeartCount_Info.h"
#include "game/core/Level_Base1.h"
#include "game/painting/HightingSprite.h"
#include "game/painting/InputController.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/RenderTextureTesting.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/Task_Base.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ReferenceManager)

namespace game {

// The base class goes first, then each member under a string that must be kept in step with it by
// hand. The state reset in OnEnable is not listed here.
void ReferenceManager::VisitFields(bw::FieldVisitor& v) {
  bw::Component::VisitFields(v);
  v("_MaskSurface", _MaskSurface);
  v("_PaintFromScript", _PaintFromScript);
  v("_InputController", _InputController);
  v("_MaskSurfaceProgress", _MaskSurfaceProgress);
  v("_HightingSprite", _HightingSprite);
  v("_LevelHeartCount_Info", _LevelHeartCount_Info);
  v("Root_DIY", Root_DIY);
  v("DIY_level", DIY_level);
  v("DIY_Parent", DIY_Parent);
  v("CurrentLevel", CurrentLevel);
  v("CurrTask", CurrTask);
  v("LevelComplete", LevelComplete);
  v("_Character", _Character);
  v("DummyHilghlighObject", DummyHilghlighObject);
  v("BokehParticles", BokehParticles);
  v("ScreenshotCam", ScreenshotCam);
  v("ToolsCamera", ToolsCamera);
  v("Allready_PressedBYPLayerInteraction", Allready_PressedBYPLayerInteraction);
  v("is_Betweenlevel", is_Betweenlevel);
  v("allowUseTaskName", allowUseTaskName);
  v("UIItemType", UIItemType);
  v("EyeMakeupStyle", EyeMakeupStyle);
  v("LipsMakeupStyle", LipsMakeupStyle);
  v("appliedItemInfo", appliedItemInfo);
  v("MainTaskName", MainTaskName);
  v("previousTaskName", previousTaskName);
  v("SubTaskName", SubTaskName);
  v("appliedItemInfoo", appliedItemInfoo);
  v("IsDefaultRT", IsDefaultRT);
  v("renderTextureTesting", renderTextureTesting);
  v("stepsManager", stepsManager);
  v("stepDIY", stepDIY);
}

// The last object to wake wins: an earlier Instance is replaced without a check.
void ReferenceManager::Awake() { Instance = this; }

// Runs on each enable, so switching the object off and on discards this state too. The eye state
// is assigned directly, so OnEyeStateChange is not raised for the reset.
void ReferenceManager::OnEnable() {
  LayerIndex_Count = 0;
  IsWalkingTowardsDate = false;
  eyesState_Static = EyesState::Blinking;
}

void ReferenceManager::OnDestroy() {
  // If a newer object has already taken Instance, destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void ReferenceManager::UpdateEyeState(EyesState state) {
  // Stored before the event is raised, so a listener that reads eyesState_Static sees the new
  // state. The event is raised even when the state is unchanged.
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
  // The task name goes just before the last entry: {"a", "b"} becomes {"a", name, "b"}. The empty
  // check above keeps end() - 1 valid, and working on a copy keeps repeated calls from adding the
  // name twice.
  out.insert(out.end() - 1, getCurrTask_AnaliyticsInfo());
  return out;
}

}  // namespace game
