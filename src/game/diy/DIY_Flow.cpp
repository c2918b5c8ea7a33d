/*
 * Gives the DIY tasks one way to reach the character, the running level, the Next action, the
 * painting surface and the reports. The managers are looked up afresh on each call, so no pointer
 * is kept here between scenes. BindNext overwrites a single action, so the latest binding wins.
 */
#include "game/diy/DIY_Flow.h"

#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/painting/MaskManager.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"

namespace game::diy {

Character* SceneCharacter() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs ? refs->_Character.get() : nullptr;
}

LevelRun* CurrentLevel() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs ? refs->CurrentLevel.get() : nullptr;
}

void BindNext(std::function<void()> action) {
  if (UI_GamePlay* screen = HubGamePlay()) screen->nextAction = std::move(action);
}

void BindNextToLevel() {
  // The level is fixed when binding, not when Next is pressed; if it has gone by then, the press
  // does nothing.
  bw::Ref<LevelRun> level(CurrentLevel());
  BindNext([level] {
    if (level) level->NextTask();
  });
}

void LevelNextTask() {
  if (LevelRun* level = CurrentLevel())
    level->NextTask();
  else
    bw::Log::Warn("DIY: no running level to hand back to");
}

void CompleteSurface(ScratchMode mode) {
  if (MaskManager* masks = MaskManager::Instance) masks->UpdateprogressTo_Full(mode);
}

void CompleteSurfaceFromLastState() {
  if (MaskManager* masks = MaskManager::Instance) masks->UpdateprogressTo_Full_UsingLastState();
}

void ReportTaskEvent(const std::string& name, const std::string& what) {
  // Without a reference manager the task name is sent empty, so the four values keep their
  // positions.
  ReferenceManager* refs = ReferenceManager::Instance;
  analytics::ReportGameDataV3(
      {LevelManagerForEvents::CurrentLevelEvent(), refs ? refs->MainTaskName : std::string(), name, what});
}

void Report(std::vector<std::string> values) { analytics::ReportGameDataV3(std::move(values)); }

}  // namespace game::diy
