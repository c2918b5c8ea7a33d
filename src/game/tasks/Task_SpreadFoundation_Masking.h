#pragma once
// Task_SpreadFoundation_Masking: the foundation dabs are spread over the face by painting one
// surface, the primer masking manager's spreading layer. 5 s after the task starts it watches the
// painted share (the meter's value, 1 - value in Restore mode): above 65 % Next is offered (and
// stays offered); above 90 %, outside a DIY level, the surface is completed and Next is pressed
// for the player 0.5 s later, unless she pressed it meanwhile. A press of Next stops the watch.
//
// The layer: the character's primer masking manager (PrimerMaskingManager answers with it once the
// character carries one) is initialised and its renderer painted; its FinishedAlltasks shows the
// finished foundation when the task ends. Without that manager the item 0 of the slot
// characterItems is the layer, and finishing completes its surface instead. With an item kind the
// kind's menu opens and a picked shade tints the layer (a dark-toned character gets the dark
// foundation menu).
//
// With CountAsSubStep the base's 0.25 s sub-step call arrives at this task's DelayInvoke: it marks
// the sub-step and starts the watch then.
#include <functional>

#include "game/tasks/Task_Base.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CharItem_Base;
class Character;

class Task_SpreadFoundation_Masking : public Task_Base {
  BW_COMPONENT(Task_SpreadFoundation_Masking, Task_Base)
 public:
  // The character's primer masking manager, or null while the character has none.
  static inline std::function<CharItem_Base*(Character&)> PrimerMaskingManager;

  static constexpr float kNextShare = 0.65f;  // Next is offered above this share
  static constexpr float kAutoShare = 0.9f;   // Next is pressed for the player above this share

  CharacterItems characterItems = CharacterItems::None;  // the layer's slot without a primer manager
  bw::Ref<bw::SpriteRenderer> spriteRenderer;            // the painted sprite
  float CurrentTask_MinProgressLimit = 0;                // 0.65 when the task starts
  float CurrentTask_Progress = 0;
  ScratchMode scratchMode = ScratchMode::Erase;
  float Progress = 0;
  float Min_ProgressLimit = 0.2f;
  bool OneTime = false;         // offering Next is still to come
  bool OneTime2 = false;        // watching
  float ReSampledProgress = 0;  // the painted share
  BW_FIELDS(characterItems, spriteRenderer, CurrentTask_MinProgressLimit, CurrentTask_Progress, scratchMode,
            Progress, Min_ProgressLimit, OneTime, OneTime2, ReSampledProgress)

  void Initializetask() override;
  void TaskFinished() override;
  // Starts the watch (the timed call 5 s after the start; also the base's sub-step call).
  void DelayInvoke();
  // Presses Next for the player unless it has been pressed since the watch stopped.
  void MoveToNext();
  void CheckForMin_ProgressLimit();
  BW_METHODS(DelayInvoke, MoveToNext)

  static constexpr float kWatchDelay = 5.0f;

 protected:
  void Update() override;

 private:
  CharItem_Base* Layer(Character* character, bool& fromPrimer);
  bool fromPrimer_ = false;
};

}  // namespace game
