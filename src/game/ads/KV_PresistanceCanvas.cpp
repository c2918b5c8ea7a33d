/*
 * Keeps one canvas as Instance and marks a refused copy with duplicate_, so that the copy's Start
 * and OnDestroy leave the panel and Instance alone.
 */
#include "game/ads/KV_PresistanceCanvas.h"

#include "game/ads/UI_AdPromptPanel.h"
#include "game/common/SingleInstance.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::KV_PresistanceCanvas)

namespace game {

void KV_PresistanceCanvas::Awake() {
  if (isPersistant) {
    if (!KeepSingleInstance(Instance, *this)) duplicate_ = true;
    return;
  }
  Instance = this;
}

void KV_PresistanceCanvas::Start() {
  if (duplicate_) return;
  if (UI_AdPromptPanel* panel = uI_AdPromptPanel.get()) panel->Initialize();
}

void KV_PresistanceCanvas::OnDestroy() {
  // A later non-persistent canvas may have replaced Instance; then it stays.
  if (!duplicate_ && Instance == this) Instance = nullptr;
}

}  // namespace game
