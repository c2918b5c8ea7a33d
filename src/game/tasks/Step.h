#pragma once
// Step: one section of a level (the foundation, the eyes, the lips...) as the step bar shows it.
// Steps are objects under the StepsManager; each knows its sub-steps (SubStep components on task
// objects, in order) and one icon per sub-step. The bar and the panel are the ones the hub's
// gameplay screen names (UI_GamePlay._uI_Steps, _uI_StepCompleted); a missing one is logged and
// left out (without the panel a finished step goes on as a collect would).
//
// step_start(): reports GameDataV3_Section [level event, "section_" + StepInfo, "start"] and,
// unless isWaitForDIYInitialization (a DIY step sets the bar up itself), sets up the bar with
// the step's icons and CurrentStepCount.
// step_end(), once per finished sub-step: the count of sub-steps done grows by 1; while it is
// below the number of sub-steps, UpdateUI(count) reports [.., "step_" + evenrCounter], moves the
// bar on and counts the event; at the last one the step is complete: isCompleted is set, the bar
// hides and the step-completed panel opens with StepInfo and a cash amount drawn uniformly from
// 45..94, whose collect starts the next step (when NextStep is set) through the StepsManager on
// this object's parent.
// A completed step (isCompleted, set when it completes or authored) ignores step_end, so a task
// finished again can neither move the bar nor pay the reward twice.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"

namespace game {

class SubStep;

class Step : public bw::Component {
  BW_COMPONENT(Step, bw::Component)
 public:
  static constexpr int kMinReward = 45;
  static constexpr int kMaxReward = 94;

  bool isCompleted = false;
  bool isWaitForDIYInitialization = false;
  int CurrentStepCount = 0;    // the step number in the caption
  int Curent_step_number = 0;  // sub-steps done so far
  std::string StepInfo;        // the step's name: analytics section and panel header
  std::vector<bw::Ref<SubStep>> subSteps;
  std::vector<bw::SpriteAsset> suStepIcons;
  bw::Ref<Step> NextStep;  // null for the last step
  int evenrCounter = 1;    // running number of sub-step events
  BW_FIELDS(isCompleted, isWaitForDIYInitialization, CurrentStepCount, Curent_step_number, StepInfo, subSteps,
            suStepIcons, NextStep, evenrCounter)

  // Makes this step the parentStep of each of its sub-steps (when it starts, and again when it
  // begins, so a step whose object never started still counts its sub-steps).
  virtual void InitializeSubSteps();
  virtual void step_start();
  virtual void step_end();
  // Sets up the bar with this step's icons and number (a DIY step, once its tasks are known).
  // The count of DIY sub-tasks is not used: the bar shows the step's own icons.
  void step_start_fromDIY(int count);
  void UpdateUI(int count);

  // GameDataV3_Section [level event, "section_" + section, what].
  static void ReportSection(const std::string& section, const std::string& what);

 protected:
  void Start() override { InitializeSubSteps(); }
};

}  // namespace game
