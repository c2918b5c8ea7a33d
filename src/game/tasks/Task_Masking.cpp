/*
 * Makes one character sprite the paint surface and polls the paint meter every frame until enough
 * is painted. Initializetask finds the sprite, passes it to the camera, the MaskManager and the
 * shade menu, and sets OneTime last. That flag lets Update run ProgressGate; passing the threshold
 * or finishing the task clears it.
 */
#include "game/tasks/Task_Masking.h"

#include "game/common/ItemMenuHost.h"

#include "game/camera/CameraStates_Manager.h"
#include "game/character/CharItem_Base.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/PaintHint.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_Masking)

namespace game {
namespace {

void SetAll(const std::vector<bw::Ref<bw::GameObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}

}  // namespace

void Task_Masking::Initializetask() {
  if (MaskSurfaceProgress* meter = ProgressMeter()) meter->Reset();
  CurrentTask_MinProgressLimit = 0.25f;
  BrushSize = 3;
  ReferenceManager* refs = ReferenceManager::Instance;
  // Comes before the steps below because it may replace spriteRenderer, which the camera, the mask
  // and the menu all use.
  InitializeTask(refs ? refs->_Character.get() : nullptr);
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance) cams->UpdateCamState(CamState, spriteRenderer.get());
  MaskManager* masks = MaskManager::Instance;
  if (masks) masks->SetScratchAbleTexture(spriteRenderer.get(), scratchMode, ExtraScratchMode::None);
  else bw::Log::Warn(gameObject()->Path(), ": no mask manager in the scene; nothing to paint");
  if (spriteRenderer) spriteRenderer->gameObject()->SetActive(true);
  // Follows the surface switch, so the reset is made with this task's sprite already in place.
  if (masks) masks->ResetProgress(scratchMode);
  OpenShadeMenu(refs ? refs->_Character.get() : nullptr);
  HighLightEffect();
  Handle_Tool();
  OutLineEffect();
  if (PaintHint* hint = PaintHint::Instance) hint->PaintingTaskStarted();
  OneTime = true;
}

void Task_Masking::InitializeTask(Character* character) {
  if (character) {
    if (CharacterItems_InfoHolder* holder = character->Get_CharItemHolder_Info(ItemToMask)) {
      // If the slot or the item is not found, spriteRenderer keeps the value it had, and
      // AtStart_Ini still runs.
      if (CharItem_Base* item = holder->Get_CharItem(ID)) {
        spriteRenderer = item->spriteRenderer;
        item->Initilaize();
      }
    }
  }
  AtStart_Ini();
}

void Task_Masking::AtStart_Ini() {
  for (const auto& instruction : AtStart) UpdateStatus(instruction);
  SetAll(AtStart_Objs_Active, true);
  // Runs after the activation, so an object in both lists ends up inactive.
  SetAll(AtStart_Objs_Deactive, false);
}

void Task_Masking::AfterNext_Ini() {
  for (const auto& instruction : AfterNext) UpdateStatus(instruction);
  SetAll(AfterNext_Objs_Active, true);
  SetAll(AfterNext_Objs_DeActive, false);
}

void Task_Masking::TaskFinished() {
  if (MaskManager* masks = MaskManager::Instance) masks->UpdateprogressTo_Full(scratchMode);
  AfterNext_Ini();
  OneTime = false;
  if (itemType != ItemType::None) {
    ReferenceManager* refs = ReferenceManager::Instance;
    // Without a character to close the menus through, they are hidden directly.
    if (refs && refs->_Character) refs->_Character->AfterNext();
    else HideItemMenus();
  }
}

void Task_Masking::OpenShadeMenu(Character* character) {
  if (itemType == ItemType::None) return;
  // The picked shade tints the painted sprite, so the next strokes show it.
  if (character && spriteRenderer) character->SetNewColorDependentSprites({spriteRenderer});
  // Foundation shades follow the character's skin tone.
  ItemType kind = itemType;
  // Only the local kind changes; itemType stays as authored, so a restart chooses again from the
  // current tone.
  if (kind == ItemType::SkinFoundation_Light && character && character->DarkColorTone) kind = ItemType::SkinFoundation_Dark;
  OpenItemMenu(kind);
}

void Task_Masking::HighLightEffect() {
  if (ReferenceManager* refs = ReferenceManager::Instance) _DummyHilghlighObject = refs->DummyHilghlighObject;
}

void Task_Masking::Handle_Tool() {
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  else bw::Log::Warn(gameObject()->Path(), ": no tools registry in the scene");
}

void Task_Masking::Update() {
  if (OneTime) ProgressGate();
}

void Task_Masking::ProgressGate() {
  MaskSurfaceProgress* meter = ProgressMeter();
  // OneTime stays true here, so the meter is looked up again on the next frame.
  if (!meter) return;
  Progress = CurrentTask_Progress = meter->currentProgress;
  // In Restore mode a meter value of 0.7 counts as 0.3 painted and passes a limit of 0.25; a value
  // of 0.75 gives exactly 0.25 and does not.
  float painted = scratchMode == ScratchMode::Restore ? 1 - Progress : Progress;
  UI_GamePlay* screen = HubGamePlay();
  if (CurrentTask_MinProgressLimit < painted) {
    if (screen) screen->EnableNextButton();
    OneTime = false;
  } else if (screen) {
    // Repeated on each watched frame below the limit, so Next enabled from elsewhere is disabled
    // again until enough is painted.
    screen->DisEnableNextButton();
  }
}

}  // namespace game
