/*
 * Runs one painting step as a small state machine over two flags. Initializetask picks the layer,
 * hands its sprite to the mask manager and schedules DelayInvoke, which raises both flags. From
 * then on Update polls the meter through CheckForMin_ProgressLimit, where OneTime covers the offer
 * of Next and OneTime2 the watch as a whole. TaskFinished lowers both flags and cancels the timed
 * calls.
 */
#include "game/tasks/Task_SpreadFoundation_Masking.h"

#include "game/character/CharItem_Base.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/common/ItemMenuHost.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/LayeredTaskSupport.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_SpreadFoundation_Masking)

namespace game {

// fromPrimer is cleared before the first return, so it is true only together with a primer layer.
// TaskFinished relies on it to choose how the surface is completed.
CharItem_Base* Task_SpreadFoundation_Masking::Layer(Character* character, bool& fromPrimer) {
  fromPrimer = false;
  if (!character) return nullptr;
  if (PrimerMaskingManager)
    if (CharItem_Base* primer = PrimerMaskingManager(*character)) {
      fromPrimer = true;
      return primer;
    }
  CharacterItems_InfoHolder* holder = character->Get_CharItemHolder_Info(characterItems);
  return holder ? holder->Get_CharItem(0) : nullptr;
}

void Task_SpreadFoundation_Masking::Initializetask() {
  // Cancelled ahead of the base's start, so a DelayInvoke call that the base schedules itself is
  // kept.
  CancelInvoke("DelayInvoke");
  Task_Base::Initializetask();
  ReferenceManager* refs = ReferenceManager::Instance;
  // The watch ends as soon as it sees this flag, so one left set by an earlier press would stop it
  // on its first check.
  if (refs) refs->Allready_PressedBYPLayerInteraction = false;
  EyeSetup();
  OneTime = OneTime2 = false;
  CancelInvoke("MoveToNext");

  Character* character = refs ? refs->_Character.get() : nullptr;
  if (CharItem_Base* layer = Layer(character, fromPrimer_)) {
    layer->Initilaize();
    if (layer->spriteRenderer) spriteRenderer = layer->spriteRenderer;
  } else {
    bw::Log::Warn(gameObject()->Path(), ": no foundation layer to spread; keeps the authored sprite");
  }
  // With a shade menu, a picked shade tints the layer being spread (the dark menu for a dark tone).
  if (itemType != ItemType::None && character && spriteRenderer) {
    character->SetNewColorDependentSprites({spriteRenderer});
    if (itemType == ItemType::SkinFoundation_Light && character->DarkColorTone)
      OpenItemMenu(ItemType::SkinFoundation_Dark);
  }
  if (MaskSurfaceProgress* meter = ProgressMeter()) meter->Reset();
  // This field is also a scene field; whatever a scene gives it is overwritten here.
  CurrentTask_MinProgressLimit = kNextShare;
  if (MaskManager* masks = MaskManager::Instance) {
    masks->SetScratchAbleTexture(spriteRenderer.get(), scratchMode, ExtraScratchMode::None);
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(true);
    masks->ResetProgress(scratchMode);
  }
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(Task_Base::tool);
  Invoke("DelayInvoke", kWatchDelay);
}

void Task_SpreadFoundation_Masking::DelayInvoke() {
  Task_Base::DelayInvoke();
  OneTime = OneTime2 = true;
}

void Task_SpreadFoundation_Masking::Update() {
  if (OneTime2) CheckForMin_ProgressLimit();
}

void Task_SpreadFoundation_Masking::CheckForMin_ProgressLimit() {
  MaskSurfaceProgress* meter = ProgressMeter();
  Progress = CurrentTask_Progress = meter ? meter->currentProgress : 0;
  // In Restore mode a meter value of 0.3 becomes 0.7: enough to offer Next, not enough to press
  // it.
  ReSampledProgress = scratchMode == ScratchMode::Restore ? 1 - Progress : Progress;
  UI_GamePlay* screen = HubGamePlay();
  if (OneTime) {
    // Until the limit is passed Next is disabled again on every check. Clearing OneTime ends that,
    // so a share that later falls back does not withdraw the offer.
    if (ReSampledProgress > CurrentTask_MinProgressLimit) {
      if (screen) screen->EnableNextButton();
      OneTime = false;
    } else if (screen) {
      screen->DisEnableNextButton();
    }
  }
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->Allready_PressedBYPLayerInteraction) {
    OneTime2 = false;
  } else if (ReSampledProgress > kAutoShare && !ReferenceManager::IsDIYLevel) {
    // Cleared before the timed call is made, so later frames cannot schedule a second press.
    OneTime2 = false;
    if (screen) screen->DisEnableNextButton();
    if (MaskManager* masks = MaskManager::Instance) masks->UpdateprogressTo_Full_UsingLastState();
    Invoke("MoveToNext", 0.5f);
  }
}

void Task_SpreadFoundation_Masking::MoveToNext() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->Allready_PressedBYPLayerInteraction) return;
  if (UI_GamePlay* screen = HubGamePlay()) screen->ForcepressNextButton();
}

void Task_SpreadFoundation_Masking::TaskFinished() {
  Task_Base::TaskFinished();
  // A finished task no longer watches or presses Next for whatever task comes next.
  OneTime = OneTime2 = false;
  CancelInvoke("DelayInvoke");
  CancelInvoke("MoveToNext");
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  bool fromPrimer = false;
  // The layer is looked up afresh, with a local flag, so the ending follows what the character
  // carries now.
  if (CharItem_Base* layer = Layer(character, fromPrimer); layer && fromPrimer) {
    layer->FinishedAlltasks();
  } else if (MaskManager* masks = MaskManager::Instance;
             masks && masks->ScratchTexture.get() == spriteRenderer.get()) {
    // Reached only while the mask manager still paints this task's sprite, so a surface set by
    // another task is left alone.
    masks->UpdateprogressTo_Full(scratchMode);
  }
}

}  // namespace game
