/*
 * Small helpers for makeup tasks that reach the running level, its outlines and the painting
 * surface. Those that go through a global manager or hook do nothing when it is not set.
 */
#include "game/tasks/LayeredTaskSupport.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/MaskManager.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"

namespace game {

std::function<void()> LevelNextAction() {
  ReferenceManager* refs = ReferenceManager::Instance;
  bw::Ref<LevelRun> level = refs ? refs->CurrentLevel : bw::Ref<LevelRun>();
  // The level is captured when the action is made, not when it runs, so a later change of
  // CurrentLevel does not redirect it.
  return [level] {
    if (level) level->NextTask();
  };
}

void HideLevelOutlines() {
  if (MaskItemOutlines::DisableAll) MaskItemOutlines::DisableAll();
}

bw::GameObject* MirroredCopy(const bw::GameObject& source, bw::GameObject* parent) {
  auto copy = source.world().Instantiate(source, parent);
  if (!copy) {
    bw::Log::Error(source.Path(), ": no mirrored copy: ", copy.error().message);
    return nullptr;
  }
  bw::GameObject* mirrored = copy.value();
  mirrored->SetPosition(source.position());
  bw::Vec3 scale = source.localScale();
  // Negating x flips the copy: a source scale of (2, 1, 1) gives (-2, 1, 1), and an already
  // flipped source turns back.
  mirrored->SetLocalScale({-scale.x, scale.y, scale.z});
  return mirrored;
}

void CompleteSurface(ScratchMode mode) {
  if (MaskManager* masks = MaskManager::Instance) masks->UpdateprogressTo_Full(mode);
}

}  // namespace game
