#pragma once
// The DIY painting tasks.
//
// Task_DIY_Eyes_Masking / Task_DIY_Lipstick_Masking paint the zones of an eye or lipstick style:
// when started they take the style component on their object, set up eye and framing, bind Next
// to UpdatenextTask and start the first item. UpdatenextTask closes the menus, then either
// finishes (all items done: the surface is completed, the eye task reports "complete", the task
// finishes, Next goes back to the level and the runner above starts its next task) or completes
// the item just painted, starts the painting of the next one and has the style's definition open
// its zone menu (the zone is named like the item's object, the menu kind is the item's). The eye
// task reports "start" with its first item. SkipTasks (eye) gives every item the look chosen on
// the first eye at once.
//
// Task_DIY_GeneralMasking paints eyebrows (IsEyeBrows: the style's items, eyebrow colour menu),
// the items of a played style (JustPlayInitializedLevel: zone menus by sprite name) or one picked
// shape (eyeliner 8, highlighter 7, blush 14: a new item laid at the eye collection's anchor for
// the framing, with the picked shape's picture, options, tool and menu kind). A blush task on the
// first (right-eye) pass hands on to the runner at once and does nothing more: the blush is
// painted on the mirrored pass. Events: "start" per item and "complete" for the previous one,
// named "<task>_<item>" when the item has a TaskNames name.
#include <string>
#include <vector>

#include "game/diy/DIY_CharItems.h"
#include "game/diy/DIY_EyesInfo.h"
#include "game/diy/DIY_PaintingTask.h"
#include "game/diy/DIY_ZoneMenu.h"

namespace game {

class Task_DIY_Eyes_Masking : public DIY_PaintingTask {
  BW_COMPONENT(Task_DIY_Eyes_Masking, DIY_PaintingTask)
 public:
  int TaskStyleIndex = 0;
  std::vector<bw::Ref<DIY_CharItem_EyeMakeUp>> CurrentStyleInfo_02;
  std::vector<bw::Ref<Task_Base>> ExtraTasks;
  int CurrentTaskCount = 0;
  bw::Ref<DIY_EyesMakeUp_Style> style_Info;
  BW_FIELDS(TaskStyleIndex, CurrentStyleInfo_02, ExtraTasks, CurrentTaskCount, style_Info)

  void Initializetask() override;
  void UpdatenextTask() override;
  void TaskFinished() override;
  void SkipTasks() override;
  void _Start();
};

class Task_DIY_Lipstick_Masking : public DIY_PaintingTask {
  BW_COMPONENT(Task_DIY_Lipstick_Masking, DIY_PaintingTask)
 public:
  int TaskStyleIndex = 0;
  std::vector<bw::Ref<DIY_CharItem_LipMakeUp>> CurrentStyleInfo_02;
  std::vector<bw::Ref<Task_Base>> ExtraTasks;
  int CurrentTaskCount = 0;
  bw::Ref<DIY_LipMakeUp_Style> style_Info;
  BW_FIELDS(TaskStyleIndex, CurrentStyleInfo_02, ExtraTasks, CurrentTaskCount, style_Info)

  void Initializetask() override;
  void UpdatenextTask() override;
  void TaskFinished() override;
  void _Start();
};

class Task_DIY_GeneralMasking : public DIY_PaintingTask {
  BW_COMPONENT(Task_DIY_GeneralMasking, DIY_PaintingTask)
 public:
  int TaskStyleIndex = 0;
  bool dontRunUpdatenextTask = false;
  bool IsEyeBrows = false;
  bool IsBlushOn = false;
  bool JustPlayInitializedLevel = false;
  std::vector<bw::Ref<DIY_CharItem_EyeMakeUp>> CurrentStyleInfo_02;
  std::vector<bw::Ref<Task_Base>> ExtraTasks;
  int CurrentTaskCount = 0;
  bw::Ref<DIY_GeneralMakeUp_Style> style_Info;
  bw::Ref<DIY_EyesInfo> dIY_EyesInfo;
  DIY_EyesInfo::DIY_Shapes_Data diyShapesData;
  bw::Ref<bw::GameObject> RefPos;
  BW_FIELDS(TaskStyleIndex, dontRunUpdatenextTask, IsEyeBrows, IsBlushOn, JustPlayInitializedLevel,
            CurrentStyleInfo_02, ExtraTasks, CurrentTaskCount, style_Info, dIY_EyesInfo, diyShapesData, RefPos)

  void Initializetask() override;
  void UpdatenextTask() override;
  void SkipTasks() override;
  std::string GetChildEventName() override;
  void _Start();
  // Makes the item of the picked shape (see the file comment); false when there is none to make.
  bool Gen_RelativeSprite();

  // The name events use for item `index`.
  std::string EventNameOf(int index) const;
  // The key under which the first eye's choice for item `index` is kept.
  std::string PickKeyOf(int index) const;

 private:
  void OpenMenuFor(DIY_CharItem_EyeMakeUp& item, int pick);
  diy::ZoneChoices ChoicesFor(DIY_CharItem_EyeMakeUp& item);
};

}  // namespace game
