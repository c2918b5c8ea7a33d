#pragma once
// Task_Base: one step of a level. The level starts a task with Initializetask() and ends it with
// TaskFinished() when Next is pressed; tasks never advance by themselves, they only enable or
// hide the gameplay screen's Next button.
//
// A task names the eye state, camera framing, tool and item menu it wants; a main task reports its
// start and completion to analytics ("Level_<n>", analyticsInfo, "start" / "complete"); a task may
// count as a sub-step of the step bar. Subclasses that override Initializetask or TaskFinished call
// the base operation themselves when they want its behaviour.
#include <string>
#include <vector>

#include "game/camera/CamStates.h"
#include "game/common/CharacterItems.h"
#include "game/common/ItemType.h"
#include "game/common/MakeupKinds.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Interaction_Base;
class MaskSurfaceProgress;

class Task_Base : public bw::Component {
  BW_COMPONENT(Task_Base, bw::Component)
 public:
  // One instruction to show an item of the character (skipped when state is false).
  struct Obj_V2 {
    CharacterItems characterItem = CharacterItems::None;
    EyesState eyesState = EyesState::None;
    int ID = 0;
    bool state = false;
    BW_RECORD_FIELDS(characterItem, eyesState, ID, state)
  };

  bool HasAdOnStart = false;
  bool CountAsSubStep = false;       // the task is a sub-step of the step bar
  bool UpdateIconProgress = false;   // the task advances the progress icons
  CamStates CamState = CamStates::FullFace;  // camera framing
  EyesState eyesState = EyesState::None;
  int EyeID = 0;
  Tools tool = Tools::None;          // used by subclasses
  ItemType itemType = ItemType::None;  // item menu opened by the task (None: no menu)
  bw::Ref<MaskSurfaceProgress> _MaskSurfaceProgress;  // the progress meter; filled when the task starts
  bool SkipEvents = false;
  bool isMainTask = false;           // reports analytics start and completion
  bool CanConcatinate = false;
  bool IsDynamicMenu = false;
  std::string analyticsInfo;         // the task's analytics name
  bool OnetImeProgressupdate = true; // one-shot guard of the progress-icon update

  BW_FIELDS(HasAdOnStart, CountAsSubStep, UpdateIconProgress, CamState, eyesState, EyeID, tool, itemType,
            _MaskSurfaceProgress, SkipEvents, isMainTask, CanConcatinate, IsDynamicMenu, analyticsInfo,
            OnetImeProgressupdate)

  // Eye state, item menu and camera framing of the task.
  virtual void EyeSetup();
  // Base: main-task bookkeeping and the "start" event; the sub-step starts 0.25 s later.
  virtual void Initializetask();
  virtual void UpdateTaskProgress() {}
  virtual void UpdateTaskProgress(Interaction_Base& interaction) {}
  // Base: the "complete" event, the sub-step ends, and the character closes its menus.
  virtual void TaskFinished();
  virtual void SkipTasks() {}
  virtual void Handle_Tool() {}
  virtual void HighLightEffect() {}
  virtual void OutLineEffect() {}
  virtual std::string GetChildEventName() { return {}; }

  // Marks the task's sub-step as the current step (the timed call of Initializetask).
  void DelayInvoke();
  // The completion event, sent whether or not the task is a main task.
  void taskCompleteEventDynamic();
  BW_METHODS(DelayInvoke)

  // The progress meter: the authored one, else the one of the mask manager's surface set-up.
  MaskSurfaceProgress* ProgressMeter();

  // A run of the task, as the level starts and ends it. A task that hands over by itself (the
  // pass-on task, the layered tasks after their last layer) ends its run and then asks the level
  // for the next task, which ends the running task again: only the first end of a run counts, so
  // the task sends one "complete" and ends its sub-step once. Starting the task again (the level's
  // step back) begins a new run.
  void BeginRun();
  void FinishRun();
  bool FinishedThisRun() const { return finishedThisRun_; }

  // Ends this run and asks the running level for its next task (logged when no level runs).
  void FinishAndGoOn();

 protected:
  void Start() override;
  // Applies one instruction: the item's skin takes the eye state (unless None), then the item is
  // initialised. Missing holders or items skip the instruction.
  static void UpdateStatus(const Obj_V2& instruction);

 private:
  bool finishedThisRun_ = false;
};

}  // namespace game
