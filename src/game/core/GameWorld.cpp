#include "game/core/GameWorld.h"

#include "game/settings/FileNotices.h"
#include "game/tasks/UI_StepCompleted.h"
#include "platform/scene/World.h"

namespace game {

void SetUpGameWorld(bw::World& world) {
  // After every scene load, reward cards close without paying and the time scale is back to 1.
  if (!world.GetSystem<UI_StepCompleted::SceneLoadGuard>()) world.AddSystem<UI_StepCompleted::SceneLoadGuard>();
  // What the file layer found reaches the player in the warning panel, and stderr at the end.
  if (!world.GetSystem<FileNotices>()) world.AddSystem<FileNotices>();
}

}  // namespace game
