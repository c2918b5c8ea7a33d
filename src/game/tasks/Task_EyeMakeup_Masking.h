#pragma once
// Task_EyeMakeup_Masking: paints an authored eye look layer by layer. The look (EyeStyleData, a
// template carrying EyemakeUpStyle and EyemakeUpStyle_Info) gives the layers in painting order;
// each layer is one painting step of MaskingExtention (Next is offered 3.5 s after a layer
// starts). A layer that names an eye state (CharItem_EyeMakeUp_MaskNoColor::eyesState) has the
// eyes so while it is painted, the others have the task's eyesState. While the task runs, Next is
// this task's UpdatenextTask: it completes the layer just
// painted and starts the next one; after the last layer (left as painted) the task ends its run
// and hands over to the level, which does not end it a second time (Task_Base::FinishRun).
//
// The second eye: a task with IsEyeMirror paints a mirrored copy of the look, made under its own
// object where the template stands, flipped about the look's origin (the face's middle), so the
// look's art is drawn once for the right eye. With IsSkipAble it offers Skip (shown only to the A/B
// group that wants it); a granted skip (SkipAll) puts a mirrored copy of all the first eye's finished
// layers in place of this eye and moves on 0.25 s later (unless Next moved on meanwhile); a
// refused one changes nothing. When the first eye was painted with the symmetry brush on
// (SymmetryBrush.h), starting this task places that finished look the same way, free, and moves on.
//
// Like every main task it reports its start and its completion once each, and a sub-step task
// starts and ends its sub-step.
//
// CurrentTaskCount is not reset: a task started again (the level's step back) finishes at once.
#include <vector>

#include "game/tasks/Task_Base.h"

namespace game {

class CharItem_EyeMakeUp_MaskNoColor;
class EyemakeUpStyle_Info;
class Tast_Activeitems_Locally;

class Task_EyeMakeup_Masking : public Task_Base {
  BW_COMPONENT(Task_EyeMakeup_Masking, Task_Base)
 public:
  bool IsEyeMirror = false;                        // paints the mirrored (second) eye
  bw::Ref<Task_EyeMakeup_Masking> MirrorEyeStyle;  // the task of the other eye (used by Skip)
  bool IsSkipAble = false;                         // offers the Skip button
  bw::Ref<bw::GameObject> EyeStyleData;            // the look's template
  std::vector<bw::Ref<CharItem_EyeMakeUp_MaskNoColor>> CurrentStyleInfo_02;  // the layers, in order
  int CurrentTaskCount = 0;                                                  // index of the next layer
  bw::Ref<EyemakeUpStyle_Info> style_Info;
  bw::Ref<bw::GameObject> Eye_OpenwithmakeUp;                        // the look's open eye
  bw::Ref<game::Tast_Activeitems_Locally> Tast_Activeitems_Locally;  // optional: shows the open eye later
  BW_FIELDS(IsEyeMirror, MirrorEyeStyle, IsSkipAble, EyeStyleData, CurrentStyleInfo_02, CurrentTaskCount,
            style_Info, Eye_OpenwithmakeUp, Tast_Activeitems_Locally)

  void Initializetask() override;
  void TaskFinished() override;
  // Next while the task runs: completes the previous layer and starts the next, or hands back.
  void UpdatenextTask();
  // The granted skip of the second eye.
  void SkipAll();
  // The level's next task (0.25 s after a skip).
  void DelayNext();
  BW_METHODS(UpdatenextTask, SkipAll, DelayNext)

  // The object the mirrored copy of the look stands on (the task's copy for a mirrored eye).
  bw::GameObject* StyleObject() const { return EyeStyleData.get(); }

 protected:
  // Replaces the base start: makes the mirrored copy and prepares the painting order.
  void Start() override;

 private:
  // The start set-up, once (also when the level starts the task before its first frame).
  void PrepareStyle();
  bool prepared_ = false;
};

}  // namespace game
