/*
 * Walks a style's task list, one started task per call of NextTask. CurrentTask_Count is the next
 * entry to look at, not the running one: while entry 2 runs it is 3. Between tasks control rests
 * with the screen's Next action, which TaskFinished points at this runner and which returns to the
 * level at the end.
 */
#include "game/diy/DIY_Level_Type_03.h"

#include "game/diy/DIY_Flow.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/Task_Base.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_Level_Type_03)

namespace game {

DIY_Level_Type_03* DIY_Level_Type_03::RunnerOf(const bw::Component& task) {
  return task.gameObject()->GetComponentInParent<DIY_Level_Type_03>();
}

bool DIY_Level_Type_03::RunsOnThisPass(int index) const {
  if (index < 0 || index >= static_cast<int>(Alltasks_New.size())) return false;
  const root& entry = Alltasks_New[static_cast<size_t>(index)];
  return IsLeft ? !entry.Skip_L : !entry.Skip;
}

std::vector<Task_Base*> DIY_Level_Type_03::TasksOfThisPass() const {
  std::vector<Task_Base*> tasks;
  for (int i = 0; i < static_cast<int>(Alltasks_New.size()); ++i)
    if (RunsOnThisPass(i))
      if (Task_Base* t = Alltasks_New[static_cast<size_t>(i)].task_Base.get()) tasks.push_back(t);
  return tasks;
}

void DIY_Level_Type_03::TaskFinished() {
  // Next may be pressed after this copy of the style has been destroyed, so the action tests a
  // Ref.
  bw::Ref<DIY_Level_Type_03> self(this);
  diy::BindNext([self] {
    if (self) self->NextTask();
  });
}

void DIY_Level_Type_03::NextTask() {
  const int count = static_cast<int>(Alltasks_New.size());
  while (true) {
    // A negative count leaves Next as it was; such an index never runs, so the loop steps it up to
    // 0 and binds then.
    if (CurrentTask_Count >= 0) TaskFinished();
    if (CurrentTask_Count >= count) {
      if (IsEventsForEye) bw::Log::Info(gameObject()->Path(), ": style tasks done; back to the level");
      // Bound before the level advances, so that an action set by the level's next task is not
      // overwritten.
      diy::BindNextToLevel();
      diy::LevelNextTask();
      return;
    }
    // If entry 0 is skipped on this pass and entry 1 is not, the count goes 0, 1, entry 1 starts
    // and the count is left at 2.
    if (!RunsOnThisPass(CurrentTask_Count)) {
      ++CurrentTask_Count;
      continue;
    }
    Task_Base* task = Alltasks_New[static_cast<size_t>(CurrentTask_Count)].task_Base.get();
    CurrentTask.Reset(task);
    // Advanced before the task starts, so a NextTask call made from within Initializetask goes on
    // to the following entry.
    ++CurrentTask_Count;
    if (!task) {
      bw::Log::Warn(gameObject()->Path(), ": entry ", CurrentTask_Count - 1, " has no task; passed over");
      continue;
    }
    if (IsEventsForEye) bw::Log::Info(gameObject()->Path(), ": starts ", task->gameObject()->name());
    if (task->gameObject()->name() == "EyeLinerMasking")
      if (UI_GamePlay* screen = HubGamePlay()) screen->DisEnableSkipButton();
    task->Initializetask();
    return;
  }
}

void DIY_Level_Type_03::setNextTask_Dummy() {
  // Past the end of the list CurrentTask keeps its earlier value.
  if (CurrentTask_Count >= 0 && CurrentTask_Count < static_cast<int>(Alltasks_New.size()))
    CurrentTask = Alltasks_New[static_cast<size_t>(CurrentTask_Count)].task_Base;
}

void DIY_Level_Type_03::UpdateData() {
  Alltasks_New.clear();
  for (Task_Base* task : gameObject()->GetComponentsInChildren<Task_Base>(true)) Alltasks_New.push_back({bw::Ref<Task_Base>(task)});
}

}  // namespace game
