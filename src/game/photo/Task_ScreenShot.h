#pragma once
// Task_ScreenShot: the photo, the last task of a level. It frames the finished face (camera state
// SS), shows every object of ActiavteObjs and of DeActiavteObjs (both lists are switched on: the
// lights and props of the photo), puts the tools away, keeps Next hidden and shows the capture
// button of the photo panel (CaptureImage, the gameplay screen's _CaptureImage). The panel takes
// it from there: the level ends with the photo, never with Next.
#include <vector>

#include "game/tasks/Task_Base.h"

namespace game {

class Task_ScreenShot : public Task_Base {
  BW_COMPONENT(Task_ScreenShot, Task_Base)
 public:
  std::vector<bw::Ref<bw::GameObject>> ActiavteObjs;
  std::vector<bw::Ref<bw::GameObject>> DeActiavteObjs;
  BW_FIELDS(ActiavteObjs, DeActiavteObjs)

  // The task's common start, then ScreenShot_Step().
  void Initializetask() override;
  void ScreenShot_Step();
};

}  // namespace game
