#pragma once
// TaskNames: on a task object, the task's analytics name (read by the DIY task runner).
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class TaskNames : public bw::Component {
  BW_COMPONENT(TaskNames, bw::Component)
 public:
  std::string taskName;
  BW_FIELDS(taskName)

  // Authoring: copies the analyticsInfo of the Task_Base on the same object (none: unchanged).
  void SetName_Editor();
};

}  // namespace game
