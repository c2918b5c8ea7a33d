#pragma once
// Level_Base1: one level, an ordered list of tasks run one after the other.
//
// When the level object first becomes active it prepares the character (heart count of its day,
// eye state, skin tone), publishes itself as the service locator's CurrentLevel, sets the gameplay
// screen's Next action to its own NextTask and, 1 s later, starts its first task. Each NextTask
// finishes the running task and starts the following one; after the last task has been finished
// nothing more starts (the last task, the photo, ends the level by itself). A task is ended once
// per run (Task_Base::FinishRun): one that handed over by itself is not finished again here.
//
// Task index: -1 before the first task, then 0 .. n - 1; it stays at n - 1 after the last task.
// PriviousTask steps back one task, only from index 2 up to n - 2 (the first task cannot be
// returned to and the last cannot be left backwards); the task left is not finished.
//
// A keeper of levels in progress hears of each task's end and may take the first start over (see
// LevelProgress.h).
//
// A level whose day lies outside the heart-count list keeps its authored HeartCount (logged).
#include <vector>

#include "game/common/LevelRun.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class CharInitial_Settings;
class Levels_MainTask_Flow;
class OutLineManager_Local;
class Task_Base;
class Task_OverRideSettings;

class Level_Base1 : public LevelRun {
  BW_COMPONENT(Level_Base1, LevelRun)
 public:
  int ActualLevelID = 0;             // level (day) number of this level
  int BaseCharacter_Index = 0;       // skin-tone index; the saved skin tone replaces it
  bool IsFinisedLook_ByDefulat = true;
  int HeartCount = 0;                // hearts awarded for this look
  int unlockAbleTools = 0;           // tool unlocked by this level (unlock-record value)
  int CurrentTask_Count = -1;
  float CurrentTask_Progress = 0;
  float CurrentTask_MinProgressLimit = 0;
  bool CanMoveToNextTask = false;
  bw::Ref<bw::GameObject> DummyHilghlighObject;
  bw::Ref<OutLineManager_Local> _OutLineManager_Local;  // found among its children when the level initialises
  bw::Ref<Task_OverRideSettings> _Task_OverRideSettings;  // optional
  bw::Ref<CharInitial_Settings> InitialCharSettings;
  bw::Ref<Task_Base> CurrentTask;
  std::vector<bw::Ref<Task_Base>> Alltasks;  // the ordered task list
  bw::Ref<Levels_MainTask_Flow> _Levels_MainTask_Flow;  // found on the level's object when it initialises
  BW_FIELDS(ActualLevelID, BaseCharacter_Index, IsFinisedLook_ByDefulat, HeartCount, unlockAbleTools,
            CurrentTask_Count, CurrentTask_Progress, CurrentTask_MinProgressLimit, CanMoveToNextTask,
            DummyHilghlighObject, _OutLineManager_Local, _Task_OverRideSettings, InitialCharSettings,
            CurrentTask, Alltasks, _Levels_MainTask_Flow)

  virtual void StartLevel();
  void NextTask() override;
  void PriviousTask() override;
  int LevelHeartCount() const override { return HeartCount; }
  bool CanStepBack() const override;
  // True once the last task has started (the makeup is all on).
  bool LookFinished() const override;
  OutLineManager_Local* OutLines() const override { return _OutLineManager_Local.get(); }
  BW_METHODS(StartLevel, NextTask, PriviousTask)

  void InitilizeCharacter();
  // Shows the character's object and dresses it as the character choice says (the argument is
  // not used).
  void InitializeCharacterSetting(int unused = 0) override;
  // Called by the character choice: the running task is replaced by the foundation-selection task
  // on its object, which starts again (the menu of the new tone); a running task whose object has
  // none stays the running task.
  void Update_FoundationSelectionButtons() override;
  int BaseCharacterIndex() const override { return BaseCharacter_Index; }
  void SetBaseCharacterIndex(int tone) override { BaseCharacter_Index = tone; }

  int TaskCount() const { return static_cast<int>(Alltasks.size()); }
  // Starts task `index` (0 .. n - 1) without ending the one before: a level brought back to where
  // an earlier run stopped (see LevelProgress.h). Out of range: nothing starts (logged).
  void ResumeAtTask(int index);
  // _OutLineManager_Local = the first local outline manager among the level's descendants (hidden
  // ones included), or none; the makeup layers' outline requests (MaskItemOutlines) go to it.
  void FindOutLines();

 protected:
  // The start hook: InitilizeCharacter, StartLevel, then the override settings when set.
  void Start() override;

 private:
  void StartTaskAt(int index);
};

}  // namespace game
