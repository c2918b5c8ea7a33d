#pragma once
// Task_Lipstick_Masking: paints an authored lipstick look layer by layer, like the eye task:
// each layer is one painting step of MaskingExtention, Next (this task's UpdatenextTask) completes
// the layer just painted and starts the next, and after the last layer the task ends its run and
// hands over to the level (which does not end it again).
//
// A layer is completed in its own mode when the next one starts. The first Next of the task
// completes nothing: the surface is still the previous task's (an eye liner left as painted), and
// completing it would wipe or flood what the player painted there.
//
// Like every main task it reports its start and its completion once each.
//
// The look (LipMakeUpData, carrying LipmakeUpStyle_Info) is read each time the task starts.
// CurrentTaskCount is not reset: a task started again finishes at once.
#include <vector>

#include "game/tasks/Task_Base.h"

namespace game {

class CharItem_LipMakeUp;
class LipmakeUpStyle_Info;

class Task_Lipstick_Masking : public Task_Base {
  BW_COMPONENT(Task_Lipstick_Masking, Task_Base)
 public:
  int TaskStyleIndex = 0;                                        // authored
  std::vector<bw::Ref<CharItem_LipMakeUp>> CurrentStyleInfo_02;  // the layers, in order
  int CurrentTaskCount = 0;                                      // index of the next layer
  bw::Ref<bw::GameObject> LipMakeUpData;                         // the look's template
  bw::Ref<LipmakeUpStyle_Info> style_Info;
  BW_FIELDS(TaskStyleIndex, CurrentStyleInfo_02, CurrentTaskCount, LipMakeUpData, style_Info)

  void Initializetask() override;
  void TaskFinished() override;
  void UpdatenextTask();
  BW_METHODS(UpdatenextTask)

 private:
  void _Start();
};

}  // namespace game
