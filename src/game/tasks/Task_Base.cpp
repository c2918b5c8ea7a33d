/*
 * Gives a level's tasks their shared start and finish. BeginRun opens a run and calls
 * Initializetask, which reports the start and schedules the sub-step; FinishRun closes the run
 * through TaskFinished, which reports completion and ends the sub-step. FinishAndGoOn does the
 * same and then asks the level for the next task. The scene's shared services are reached through
 * static instances, and a missing one is passed over.
 */
#include "game/tasks/Task_Base.h"

#include "game/common/ItemMenuHost.h"
#include "game/common/LevelRun.h"
#include "platform/base/Log.h"

#include "game/camera/CameraStates_Manager.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurfaceSetup.h"
#include "game/persistence/GamePrefs.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/tasks/AN.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/SubStepDIY.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_Base)

namespace game {

void Task_Base::Start() {
  prefs::SetInt("Toggle", 1);
  ProgressMeter();
}

MaskSurfaceProgress* Task_Base::ProgressMeter() {
  // Looked up only while unset, so an authored meter wins and a found one is kept. If the mask
  // manager is not there yet the result is null and the next call tries again.
  if (!_MaskSurfaceProgress) {
    MaskManager* masks = MaskManager::Instance;
    if (masks && masks->_MaskSurfaceSetup) _MaskSurfaceProgress = masks->_MaskSurfaceSetup->_MaskSurfaceProgress;
  }
  return _MaskSurfaceProgress.get();
}

void Task_Base::EyeSetup() {
  if (UpdateIconProgress && OnetImeProgressupdate) OnetImeProgressupdate = false;
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->UpdateEyeState(eyesState);
  OpenItemMenu(itemType);
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance) StartRoutine(cams->UpdateCamState_Routine(CamState));
}

void Task_Base::Initializetask() {
  if (isMainTask) {
    if (ReferenceManager* refs = ReferenceManager::Instance) {
      // The old name must be saved before the next line overwrites it.
      refs->previousTaskName = refs->MainTaskName;
      refs->MainTaskName = analyticsInfo;
    }
    analytics::ReportGameDataV3({LevelManagerForEvents::CurrentLevelEvent(), analyticsInfo, AN::start});
  }
  // The call is made by name, so the string has to match the method listed in BW_METHODS.
  if (CountAsSubStep) Invoke("DelayInvoke", 0.25f);
}

void Task_Base::DelayInvoke() {
  if (SubStep* sub = GetComponent<SubStep>()) sub->SetAsCurrentStep();
}

void Task_Base::TaskFinished() {
  if (isMainTask) taskCompleteEventDynamic();
  if (CountAsSubStep) {
    if (SubStep* sub = GetComponent<SubStep>()) sub->SetAsNonCurrentStep();
    // A SubStepDIY reports straight to its StepDIY. An object with a SubStep whose isDiy is set
    // gets nothing from the call above, since that step ends through the StepDIY callbacks.
    if (SubStepDIY* diy = GetComponent<SubStepDIY>())
      if (StepDIY* parent = diy->parentStepDIY.get()) parent->step_end();
  }
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->AfterNext();
}

void Task_Base::BeginRun() {
  // Cleared before Initializetask, so a task that finishes during its own start keeps that finish
  // on record.
  finishedThisRun_ = false;
  Initializetask();
}

void Task_Base::FinishRun() {
  if (finishedThisRun_) return;
  // Set before TaskFinished so that a nested FinishRun returns at once.
  finishedThisRun_ = true;
  TaskFinished();
}

void Task_Base::FinishAndGoOn() {
  // The run ends before the level moves on, so the finish is reported ahead of anything the next
  // task reports.
  FinishRun();
  ReferenceManager* refs = ReferenceManager::Instance;
  if (LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr)
    level->NextTask();
  else
    bw::Log::Warn(gameObject()->Path(), ": no running level to go on with");
}

void Task_Base::taskCompleteEventDynamic() {
  analytics::ReportGameDataV3({LevelManagerForEvents::CurrentLevelEvent(), analyticsInfo, AN::complete});
}

void Task_Base::UpdateStatus(const Obj_V2& instruction) {
  if (!instruction.state) return;
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (!character) return;
  CharacterItems_InfoHolder* holder = character->Get_CharItemHolder_Info(instruction.characterItem);
  if (!holder) return;
  CharItem_Base* item = holder->Get_CharItem(instruction.ID);
  if (!item) return;
  // The skin gets its eye state before Initilaize runs on the item; None leaves the state it
  // already has.
  if (instruction.eyesState != EyesState::None)
    if (Skin* skin = item->GetComponent<Skin>()) skin->eyesState = instruction.eyesState;
  item->Initilaize();
}

}  // namespace game
