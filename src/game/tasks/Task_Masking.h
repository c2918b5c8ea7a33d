#pragma once
// Task_Masking: the basic painting task. It makes one sprite of the character the painting
// surface, activates a tool, shows or hides some objects, and watches the paint: once the painted
// share passes CurrentTask_MinProgressLimit (strictly; 0.25 when the task starts) the Next button
// is enabled and stays available for the rest of the task, even if the share drops again.
//
// Painted share: the meter's value in Erase mode (painting makes the sprite appear), 1 - value in
// Restore mode (painting wipes it away). The meter is current on every change of the surface, so
// the first frame after Initializetask already reads the freshly reset surface.
//
// A task with an item kind (itemType) opens that kind's menu when it starts, with the painted
// sprite as the character's only colour target, so a picked shade is what the strokes show; its
// finish hides the menus again (Character::AfterNext). Without a kind no menu is touched. A light
// foundation menu becomes the dark one for a character with the dark skin tone.
//
// A finished task no longer watches: finishing completes its surface, which would otherwise read
// as "painted" and open Next for whatever task comes next.
#include <vector>

#include "game/common/MakeupKinds.h"
#include "game/tasks/Task_Base.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class Character;

class Task_Masking : public Task_Base {
  BW_COMPONENT(Task_Masking, Task_Base)
 public:
  Tools tool = Tools::None;  // activated when the task starts (the base's field reads the same key)
  CharacterItems ItemToMask = CharacterItems::None;  // slot whose item is painted
  int ID = 0;                                        // item number within that slot
  float CurrentTask_MinProgressLimit = 0;            // threshold; 0.25 when the task starts
  float CurrentTask_Progress = 0;                    // last progress read
  bool CanSkip = false;
  int SkipSteps = 1;
  bw::Ref<bw::SpriteRenderer> CustomBrush;
  float BrushSize = 1;  // 3 when the task starts; the brush itself is sized by the tool
  bw::Ref<bw::SpriteRenderer> spriteRenderer;  // the painted sprite; taken from the item when the task starts
  std::vector<Obj_V2> AtStart;
  std::vector<bw::Ref<bw::GameObject>> AtStart_Objs_Active;
  std::vector<bw::Ref<bw::GameObject>> AtStart_Objs_Deactive;
  std::vector<Obj_V2> AfterNext;
  std::vector<bw::Ref<bw::GameObject>> AfterNext_Objs_Active;
  std::vector<bw::Ref<bw::GameObject>> AfterNext_Objs_DeActive;
  ScratchMode scratchMode = ScratchMode::Erase;
  float Progress = 0;            // last progress read
  float Min_ProgressLimit = 0.2f;  // authored; the gate uses CurrentTask_MinProgressLimit
  bw::Ref<bw::GameObject> _DummyHilghlighObject;
  bool OneTime = false;  // watching the paint: from the start of the task until the threshold is passed
  BW_FIELDS(tool, ItemToMask, ID, CurrentTask_MinProgressLimit, CurrentTask_Progress, CanSkip, SkipSteps, CustomBrush,
            BrushSize, spriteRenderer, AtStart, AtStart_Objs_Active, AtStart_Objs_Deactive, AfterNext,
            AfterNext_Objs_Active, AfterNext_Objs_DeActive, scratchMode, Progress, Min_ProgressLimit,
            _DummyHilghlighObject, OneTime)

  // Replaces the base operation (no analytics, no sub-step, no eye set-up, no menu).
  void Initializetask() override;
  // Replaces the base operation: completes the surface, then runs the finish instructions.
  void TaskFinished() override;
  void HighLightEffect() override;
  void Handle_Tool() override;

  // Prepares the item of ItemToMask/ID (its renderer becomes spriteRenderer) and runs AtStart.
  void InitializeTask(Character* character);
  // With an item kind: the painted sprite becomes the colour target and the kind's menu opens.
  void OpenShadeMenu(Character* character);
  void AtStart_Ini();
  void AfterNext_Ini();

 protected:
  void Update() override;

 private:
  void ProgressGate();
};

}  // namespace game
