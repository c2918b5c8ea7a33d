#pragma once
// What the layered makeup tasks share: the painting step of one layer item, the gameplay screen,
// the level's own Next action, and hiding the level's outlines between layers.
#include <functional>

#include "game/camera/CamStates.h"
#include "game/painting/MaskingExtention.h"
#include "platform/scene/World.h"

namespace game {

class UI_GamePlay;

// The painting step of a layer item (an eye or lip mask item): the item is initialised (it shows
// itself and, with a colour option, opens its colour menu), and its tool, renderer, mode, particle
// kind and colour make the step, framed by the task's camera state.
template <class Item>
MaskingExtention::maskingBaseicInfo LayerStep(Item& item, CamStates camState) {
  item.Initilaize();
  MaskingExtention::maskingBaseicInfo info;
  info.tool = item.tool;
  info.spriteRenderer = item.spriteRenderer;
  info.scratchMode = item.scratchMode;
  info.particelsType = item.particelsType;
  info.ParticleColor = item.color;
  info.CamState = static_cast<int>(camState);
  return info;
}

// Next as the level wants it: the running level's NextTask (checked: nothing once the level is gone).
std::function<void()> LevelNextAction();
// Hides every outline of the running level, when the level has outlines.
void HideLevelOutlines();
// A copy of `source` under `parent`, standing where `source` stands and flipped left to right
// (local x scale: minus that of `source`); null (logged) when it cannot be made.
bw::GameObject* MirroredCopy(const bw::GameObject& source, bw::GameObject* parent);
// Completes the current painting surface in `mode` (the finished look of a layer).
void CompleteSurface(ScratchMode mode);

}  // namespace game
