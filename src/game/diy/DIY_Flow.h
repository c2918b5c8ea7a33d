#pragma once
// Small shared steps of the DIY tasks: what Next does, the running level, the painting surface
// and the analytics reports. Each step skips what the scene lacks (a test scene without a
// gameplay screen, a level without a mask manager).
#include <functional>
#include <string>
#include <vector>

#include "game/common/MakeupKinds.h"

namespace bw {
class Component;
}

namespace game {

class Character;
class LevelRun;
class UI_GamePlay;

namespace diy {

Character* SceneCharacter();
LevelRun* CurrentLevel();

// Next runs `action` from now on (nothing when there is no gameplay screen).
void BindNext(std::function<void()> action);
// Next advances the running level again.
void BindNextToLevel();
// NextTask() of the running level (logged when there is none).
void LevelNextTask();

// Completes the current painting surface in `mode` (UpdateprogressTo_Full) or from its last
// state.
void CompleteSurface(ScratchMode mode);
void CompleteSurfaceFromLastState();

// GameDataV3 [level event, current main task name, name, what].
void ReportTaskEvent(const std::string& name, const std::string& what);
// GameDataV3 with the values as given.
void Report(std::vector<std::string> values);

}  // namespace diy
}  // namespace game
