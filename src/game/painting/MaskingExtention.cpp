/*
 * Starts a masking task: it copies the task's settings, frames the camera, hands the sprite to the
 * mask manager, and picks the tool and its particles. The Next button is enabled only after a
 * delay, run as a routine that a newer task cancels. Managers are reached through their static
 * instances, and a missing one just skips its step.
 */
#include "game/painting/MaskingExtention.h"

#include "game/camera/CameraStates_Manager.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/MaskSurfaceSetup.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::MaskingExtention)

namespace game {

namespace {

// The reference manager's meter is preferred; the one named by the mask set-up is the fallback.
// Null when neither has one.
MaskSurfaceProgress* Meter() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (MaskSurfaceProgress* m = refs->_MaskSurfaceProgress.get()) return m;
  if (MaskManager* mm = MaskManager::Instance)
    if (MaskSurfaceSetup* setup = mm->_MaskSurfaceSetup.get()) return setup->_MaskSurfaceProgress.get();
  return nullptr;
}

void FrameCamera(int camState, bw::SpriteRenderer* sprite) {
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance)
    cams->UpdateCamState(static_cast<CamStates>(camState), sprite);
}

}  // namespace

void MaskingExtention::Awake() { Instance = this; }

void MaskingExtention::OnDestroy() {
  // A newer instance may have taken over in Awake, and destroying the old one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void MaskingExtention::InitializeNewTask(std::function<void()> CompleteAction,
                                         const maskingBaseicInfo& info) {
  (void)CompleteAction;  // not kept: the calling task sets Next's action itself
  tool = info.tool;
  spriteRenderer = info.spriteRenderer;
  scratchMode = info.scratchMode;
  extraScratchMode = info.extraScratchMode;
  CamState = info.CamState;
  particelsType = info.particelsType;
  color = info.ParticleColor;

  if (MaskSurfaceProgress* meter = Meter()) meter->Reset();
  // Set again for every task, so a task that wants another limit has to write it after this call.
  CurrentTask_MinProgressLimit = 0.65f;

  // May be null; the camera and the mask manager are still called with it, and only the activation
  // is skipped.
  bw::SpriteRenderer* sprite = spriteRenderer.get();
  FrameCamera(CamState, sprite);
  if (MaskManager* mm = MaskManager::Instance) {
    mm->SetScratchAbleTexture(sprite, scratchMode, extraScratchMode);
    if (sprite) sprite->gameObject()->SetActive(true);
    mm->ResetProgress(scratchMode);
  }
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (PaintFromScript* driver = refs->_PaintFromScript.get())
      driver->UpdateParticelsData(particelsType, color);

  // Both flags stay false until the delay has run out.
  OneTime = OneTime2 = false;
  // Drops the previous task's pending delay, which would otherwise enable Next too early for this
  // task.
  StopAllRoutines();
  CancelInvoke("DelayEnable");
  DelayEnable();
}

void MaskingExtention::DelayEnable() { StartRoutine(DelayEnableRoutine()); }

bw::Routine MaskingExtention::DelayEnableRoutine() {
  co_await bw::Seconds(kEnableDelay);
  // The screen is looked up after the wait, not before, so a screen that went away meanwhile is
  // not used. The flags below are set even without one.
  if (UI_GamePlay* screen = HubGamePlay()) screen->EnableNextButton();
  OneTime = OneTime2 = true;
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->Allready_PressedBYPLayerInteraction = false;
}

void MaskingExtention::MoveToNext() {
  if (UI_GamePlay* screen = HubGamePlay()) screen->ForcepressNextButton();
}

}  // namespace game
