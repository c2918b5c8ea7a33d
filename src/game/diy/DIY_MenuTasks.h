#pragma once
// The DIY tasks that ask the player to choose, and the ones that hand control to a style.
//
// Task_DIY_StyleSelection: the level's style menu (an eye style, kind 2, or a lipstick style,
// kind 15): the base set-up, the eye state, framing and menu of its kind; a pressed style button
// loads the style and enables Next.
//
// Task_DIY_DynamicScroolMenu_Generator: the shape choice inside an eye style (eyeliner 8,
// highlighter 7, blush area 13): the definition opens the shape catalogue of the task's kind (its
// first shape is picked at once), the tool shows, "start" is reported and Next is enabled after
// 1 s. An Override_DIY_OutlineData on the task's object first hands its points to the DIY outlines.
//
// DIY_EyesTaskActivater: on the level, starts the picked eye style (IsMirrorEye: its mirrored copy
// for the second eye). DIY_TaskActivater: starts the picked lipstick style.
#include <string>
#include <vector>

#include "game/diy/DIY_Kinds.h"
#include "game/tasks/Task_Base.h"
#include "platform/base/Math.h"

namespace bw {
class LineRenderer;
}

namespace game {

class DIY_EyesInfo;
class DIY_Level_Type_03;

class Task_DIY_StyleSelection : public Task_Base {
  BW_COMPONENT(Task_DIY_StyleSelection, Task_Base)
 public:
  void Initializetask() override;
};

class Override_DIY_OutlineData : public bw::Component {
  BW_COMPONENT(Override_DIY_OutlineData, bw::Component)
 public:
  DIY_ShapeType diy_shapetype = DIY_ShapeType::None;
  std::string OutLinename;
  bw::Ref<bw::LineRenderer> LR;
  std::vector<bw::Vec3> Pos;
  BW_FIELDS(diy_shapetype, OutLinename, LR, Pos)
  void Initialize();
};

class Task_DIY_DynamicScroolMenu_Generator : public Task_Base {
  BW_COMPONENT(Task_DIY_DynamicScroolMenu_Generator, Task_Base)
 public:
  bw::Ref<DIY_EyesInfo> dIY_EyesInfo;
  bw::Ref<DIY_Level_Type_03> _DIY_Level_Type_03;
  BW_FIELDS(dIY_EyesInfo, _DIY_Level_Type_03)

  void Initializetask() override;
  void UpdateTaskProgress() override;
  void TaskFinished() override { Task_Base::TaskFinished(); }
  void _CreateMenu();
  void EnableNext();
  BW_METHODS(EnableNext)
};

class DIY_EyesTaskActivater : public Task_Base {
  BW_COMPONENT(DIY_EyesTaskActivater, Task_Base)
 public:
  bool IsMirrorEye = false;
  BW_FIELDS(IsMirrorEye)
  void Initializetask() override;
};

class DIY_TaskActivater : public Task_Base {
  BW_COMPONENT(DIY_TaskActivater, Task_Base)
 public:
  void Initializetask() override;
};

}  // namespace game
