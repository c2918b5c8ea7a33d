#pragma once
// DIY_Level_Type_03: the task runner of one DIY style (on the style template's root). It runs the
// style's own task list, once per pass, then hands back to the running level.
//
// NextTask(): Next is bound to this runner (once a task has started); at the end of the list the
// level's Next is bound again and the level's NextTask() runs; otherwise the entry at
// CurrentTask_Count is passed over when it is marked Skip on the first pass (IsLeft false) or
// Skip_L on the mirrored pass (IsLeft true); the first entry not passed over starts
// (Initializetask) and becomes CurrentTask. A task object named "EyeLinerMasking" hides the
// gameplay screen's Skip button when it starts. CurrentTask_Count only grows.
//
// The runner above a task is the nearest one among the task's object and its parents
// (RunnerOf).
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Task_Base;

class DIY_Level_Type_03 : public bw::Component {
  BW_COMPONENT(DIY_Level_Type_03, bw::Component)
 public:
  struct root {
    bw::Ref<Task_Base> task_Base;
    bool Skip = false;    // passed over on the first pass
    bool Skip_L = false;  // passed over on the mirrored pass
    BW_RECORD_FIELDS(task_Base, Skip, Skip_L)
  };

  int CurrentTask_Count = 0;
  bw::Ref<Task_Base> CurrentTask;
  std::vector<root> Alltasks_New;
  bool IsLeft = false;          // the mirrored copy (second eye)
  bool IsEventsForEye = false;  // trace output only
  BW_FIELDS(CurrentTask_Count, CurrentTask, Alltasks_New, IsLeft, IsEventsForEye)

  virtual void NextTask();
  // Next runs this runner's NextTask from now on.
  void TaskFinished();
  // CurrentTask = the task of entry CurrentTask_Count, not started.
  void setNextTask_Dummy();
  void SetAllTaskTo_NonSkipable() { IsLeft = true; }
  // Authoring: one entry per task in the runner's object tree, in tree order (flags cleared).
  void UpdateData();
  BW_METHODS(NextTask)

  // Whether the entry at `index` runs on this pass.
  bool RunsOnThisPass(int index) const;
  // The tasks this pass will run, in order (the step bar counts them).
  std::vector<Task_Base*> TasksOfThisPass() const;

  static DIY_Level_Type_03* RunnerOf(const bw::Component& task);
};

}  // namespace game
