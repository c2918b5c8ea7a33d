#pragma once
// DIY_PaintingTask: what the three DIY painting tasks share (Task_DIY_Eyes_Masking,
// Task_DIY_Lipstick_Masking, Task_DIY_GeneralMasking). Not made from scene files.
//
// A painting task paints the items of its style component one after the other: each Next press
// (or each painting step's completion) finishes the item being painted and starts the next; the
// definition of the style opens the item's zone menu. On the mirrored pass (second eye) the menu
// repeats the first eye's choice for that zone; on the first pass the choice is kept by the eye
// collection when the task moves on.
//
// EyeSetup here sets the eye state and the framing only: the zone menus are the definition's.
#include <string>

#include "game/tasks/Task_Base.h"

namespace game {

class DIY_CharItem_EyeMakeUp;
class DIY_EyesCollection;
class DIY_EyesInfo;
class DIY_Level_Type_03;

class DIY_PaintingTask : public Task_Base {
  BW_COMPONENT(DIY_PaintingTask, Task_Base)
 public:
  void EyeSetup() override;

  // The painting step of one item: the item is initialised, then MaskingExtention paints it with
  // the item's tool (the eyeshadow brush when the scene has no tool of that kind), renderer, modes
  // and particles, framed by this task's camera state.
  void organizeDataFor_EyeMakeUP_02(DIY_CharItem_EyeMakeUp& item);

  DIY_Level_Type_03* Runner() const;
  // True on the mirrored pass (the runner above is the second eye's).
  bool MirroredPass() const;
  // Hands on to the runner above (or to the level when there is none).
  void RunnerNextTask();
  // The `TaskNames` name of an object, else empty.
  static std::string TaskNameOf(const bw::GameObject& object);
  std::string OwnName() const;

 protected:
  static DIY_EyesCollection* EyeCollection();
  DIY_EyesInfo* EyesDefinition() const;
  // Binds Next to this task's UpdatenextTask.
  void BindNextToSelf();
  virtual void UpdatenextTask() = 0;
};

}  // namespace game
