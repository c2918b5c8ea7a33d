/*
 * Runs a level's tasks in order. Start prepares the character and publishes the level, then
 * StartLevel hooks up the Next button and either lets the progress keeper take over or schedules
 * the first NextTask. NextTask, PriviousTask and ResumeAtTask all begin a task through
 * StartTaskAt, which keeps CurrentTask_Count, CurrentTask and the service locator's CurrTask in
 * step. Only NextTask finishes the task being left.
 */
#include "game/core/Level_Base1.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/Character.h"
#include "game/character/CharacterSelection.h"
#include "game/common/ReferenceManager.h"
#include "game/core/LevelHeartCount_Info.h"
#include "game/core/LevelProgress.h"
#include "game/core/Levels_MainTask_Flow.h"
#include "game/core/Task_OverRideSettings.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/Task_Base.h"
#include "game/tasks/Task_ItemFoundationSelection.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Level_Base1)

namespace game {
void Level_Base1::Start() {
  InitilizeCharacter();
  StartLevel();
  if (_Task_OverRideSettings) _Task_OverRideSettings->OverRide_PlayerItems();
}

void Level_Base1::InitilizeCharacter() {
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelHeartCount_Info* hearts = refs ? refs->_LevelHeartCount_Info.get() : nullptr;
  if (auto count = hearts ? hearts->HeartCountOfDay(ActualLevelID) : std::nullopt)
    HeartCount = *count;
  else
    bw::Log::Info(gameObject()->Path(), ": no heart count for day ", ActualLevelID, "; keeps ", HeartCount);
  _Levels_MainTask_Flow = GetComponent<Levels_MainTask_Flow>();
  CurrentTask_Count = -1;
  CurrentTask.Reset();
  if (refs) {
    refs->UpdateEyeState(EyesState::Open);
    refs->CurrentLevel = this;
  }
  FindOutLines();
  UI_Handler* hub = UI_Handler::Instance;
  // A negative saved tone leaves the authored BaseCharacter_Index. This comes before
  // InitializeCharacterSetting, so the tone is settled when the character is dressed.
  if (GameInfo_jsonData* save = hub ? hub->_GameInfo_JsonData.get() : nullptr)
    if (int tone = save->Get_SkinToneColor(); tone >= 0) BaseCharacter_Index = tone;
  InitializeCharacterSetting(0);
}

void Level_Base1::FindOutLines() {
  auto found = gameObject()->GetComponentsInChildren<OutLineManager_Local>(true);
  _OutLineManager_Local = found.empty() ? nullptr : found.front();
  // The makeup layers ask for their outlines through the running level's manager.
  bw::Ref<Level_Base1> self(this);
  // These hooks are shared by the whole program and can outlast this level, so they hold a checked
  // reference instead of the bare pointer. The next level to initialise replaces them; without an
  // outline manager a request does nothing.
  MaskItemOutlines::Actiavte = [self](int outline) {
    if (OutLineManager_Local* outlines = self ? self->OutLines() : nullptr) outlines->Actiavte(outline);
  };
  MaskItemOutlines::DisableAll = [self] {
    if (OutLineManager_Local* outlines = self ? self->OutLines() : nullptr) outlines->DisableAll();
  };
}

void Level_Base1::InitializeCharacterSetting(int) {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->gameObject()->SetActive(true);
  if (CharacterSelection* selection = CharacterSelection::Instance) selection->ActiveCharacterTheme_Insequence();
}

void Level_Base1::StartLevel() {
  CanMoveToNextTask = true;
  CurrentTask_Count = -1;
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->UpdateEyeState(EyesState::Open);
  if (UI_GamePlay* screen = HubGamePlay()) {
    screen->DisEnableNextButton();
    // The screen outlives the level (it is the hub's): the action checks that the level is still there.
    bw::Ref<Level_Base1> self(this);
    screen->nextAction = [self] {
      if (self) self->NextTask();
    };
  } else {
    bw::Log::Warn(gameObject()->Path(), ": no gameplay screen; Next cannot advance this level");
  }
  // The keeper starts a task itself when it returns true. Scheduling NextTask as well would end
  // that task a second later and move on to the following one.
  if (LevelProgress::Starting && LevelProgress::Starting(*this)) return;
  // Called by name, so renaming the method means changing this text too.
  Invoke("NextTask", 1.0f);
}

void Level_Base1::ResumeAtTask(int index) {
  if (index < 0 || index >= TaskCount()) {
    bw::Log::Warn(gameObject()->Path(), ": no task ", index, " to resume at");
    return;
  }
  // A resumed start does not pass through NextTask, so the Next button is switched off here as
  // well.
  if (UI_GamePlay* screen = HubGamePlay()) screen->DisEnableNextButton();
  StartTaskAt(index);
}

void Level_Base1::StartTaskAt(int index) {
  // The index must already be in range; the callers check it. It moves on even when the task
  // reference is empty, so a later NextTask can get past the gap.
  CurrentTask_Count = index;
  CurrentTask = Alltasks[static_cast<size_t>(index)];
  if (CurrentTask) CurrentTask->BeginRun();
  else bw::Log::Warn(gameObject()->Path(), ": task ", index, " of the level is missing");
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->CurrTask = CurrentTask;
  // Previous shows at once whether this task can be left backwards.
  if (UI_GamePlay* screen = HubGamePlay()) screen->RefreshPreviousButton();
}

void Level_Base1::NextTask() {
  if (UI_GamePlay* screen = HubGamePlay()) screen->DisEnableNextButton();
  // The range check skips the -1 before the first task. The task is taken from Alltasks because
  // Update_FoundationSelectionButtons may have pointed CurrentTask at another component.
  if (CurrentTask_Count >= 0 && CurrentTask_Count < TaskCount())
    if (Task_Base* running = Alltasks[static_cast<size_t>(CurrentTask_Count)].get()) running->FinishRun();
  if (CurrentTask_Count < TaskCount() - 1) {
    // With 3 tasks the keeper hears 1 and then 2. The first start (from -1) and the finish of the
    // last task are not reported.
    if (CurrentTask_Count >= 0 && LevelProgress::TaskEnded) LevelProgress::TaskEnded(*this, CurrentTask_Count + 1);
    StartTaskAt(CurrentTask_Count + 1);
  }
  // At index 0 the skin-tone button is offered (UI_SkinToneSelection.Activate_SkinToneButton, an
  // empty operation in this game).
}

// With 5 tasks, indices 2 and 3 can step back; with fewer than 4 tasks none can.
bool Level_Base1::CanStepBack() const { return CurrentTask_Count >= 2 && CurrentTask_Count < TaskCount() - 1; }

// The count check matters for an empty list, where -1 >= -1 would otherwise report a finished
// look.
bool Level_Base1::LookFinished() const { return TaskCount() > 0 && CurrentTask_Count >= TaskCount() - 1; }

void Level_Base1::PriviousTask() {
  if (CanStepBack()) StartTaskAt(CurrentTask_Count - 1);
}

void Level_Base1::Update_FoundationSelectionButtons() {
  if (!CurrentTask) return;
  // A running task that is no foundation choice stays the running task.
  if (auto* foundation = CurrentTask->GetComponent<Task_ItemFoundationSelection>()) {
    // Only CurrentTask changes; Alltasks and CurrentTask_Count keep their values, so the level's
    // order is unaffected.
    CurrentTask = foundation;
    foundation->Initializetask();
  }
}

}  // namespace game
