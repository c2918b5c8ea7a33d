#pragma once
// A level's steps built in code: a steps manager with steps of N plain sub-steps (each on its own
// task object), the step bar with five icon slots on a row, the step-completed panel with its
// collect button, and the save data the reward is credited to. Interstitial requests are recorded.
// Wired as the game scene wires them: the service locator, and the hub whose gameplay screen
// names the bar (_uI_Steps) and the panel (_uI_StepCompleted).
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_GamePlay.h"
#include "game/settings/ServiceSeams.h"
#include "game/tasks/ProgressIcon_InfoStep.h"
#include "game/tasks/Step.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/UI_StepCompleted.h"
#include "game/tasks/UI_Steps.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace game::test {

class StepsTest : public GameSceneTest {
 protected:
  using State = ProgressIcon_InfoStep::ActiveState;

  StepsTest() {
    seams::SetInterstitialHandler([this](const std::string& p) { interstitials.push_back(p); });
    save = MakeShown("Save")->AddComponent<GameInfo_jsonData>();
    refs = MakeShown("ReferenceManager")->AddComponent<ReferenceManager>();

    bw::GameObject* hubObj = Make("UI_Handler");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    Show(hubObj);
    screen = MakeShown("GamePlay", hubObj);
    gamePlay = screen->AddComponent<UI_GamePlay>();
    barObj = Make("StepBar", screen);
    bar = barObj->AddComponent<UI_Steps>();
    bar->StepTxt = MakeShown("Caption", barObj)->AddComponent<bw::Text>();
    bw::GameObject* row = MakeShown("Row", barObj);
    row->AddComponent<bw::HorizontalLayoutGroup>();
    for (int i = 0; i < 5; ++i) {
      bw::GameObject* slotObj = MakeShown("Slot" + std::to_string(i), row);
      auto* slot = slotObj->AddComponent<ProgressIcon_InfoStep>();
      slot->BG = slotObj->AddComponent<bw::UiImage>();
      slot->ICON = MakeShown("Icon", slotObj)->AddComponent<bw::UiImage>();
      slot->Working = MakeShown("Working", slotObj);
      slot->Completed = MakeShown("Completed", slotObj);
      bar->progressIcon_Infos.emplace_back(slot);
    }

    panelObj = Make("StepCompleted", screen);
    panel = panelObj->AddComponent<UI_StepCompleted>();
    panel->Header_StepInfoTxt = MakeShown("Header", panelObj)->AddComponent<bw::Text>();
    panel->AmountTxt = MakeShown("Amount", panelObj)->AddComponent<bw::Text>();
    panel->CollectBtn = MakeShown("CollectBtn", panelObj)->AddComponent<bw::Button>();

    // Named after the hub has woken, so its start-up does not hide the screen first.
    hub->_UI_GamePlay = gamePlay;
    gamePlay->_uI_Steps = bar;
    gamePlay->_uI_StepCompleted = panel;

    managerObj = Make("StepsManager");
    manager = managerObj->AddComponent<StepsManager>();
  }
  ~StepsTest() override { seams::SetInterstitialHandler(nullptr); }

  // A step of `subStepCount` plain sub-steps, appended to the manager and chained after the last.
  Step* AddStep(const std::string& name, int subStepCount, int number) {
    bw::GameObject* o = MakeShown(name, managerObj);
    auto* step = o->AddComponent<Step>();
    step->StepInfo = name;
    step->CurrentStepCount = number;
    for (int i = 0; i < subStepCount; ++i) {
      auto* sub = MakeShown(name + "_Task" + std::to_string(i))->AddComponent<SubStep>();
      step->subSteps.emplace_back(sub);
      step->suStepIcons.push_back(bw::SpriteAsset{"art/icons/" + name + std::to_string(i) + ".svg"});
    }
    if (!manager->steps.empty()) manager->steps.back()->NextStep = step;
    manager->steps.emplace_back(step);
    return step;
  }
  // The task of sub-step i finishes (as the task's TaskFinished reports it).
  static void Finish(Step* step, int i) { step->subSteps[i]->SetAsNonCurrentStep(); }

  std::vector<State> IconStates() const {
    std::vector<State> out;
    for (const auto& s : bar->progressIcon_Infos) out.push_back(s->CurrentState());
    return out;
  }
  std::vector<float> IconScales() const {
    std::vector<float> out;
    for (const auto& s : bar->progressIcon_Infos) out.push_back(s->gameObject()->localScale().x);
    return out;
  }
  // The section events ("GameDataV3_Section:Level_1:section_X:what") reported so far.
  static std::vector<std::string> SectionEvents() {
    std::vector<std::string> out;
    for (const auto& e : DesignEvents())
      if (e.rfind("GameDataV3_Section:", 0) == 0) out.push_back(e);
    return out;
  }
  void Collect() { ASSERT_TRUE(panel->CollectBtn->ScriptPress()); }

  std::vector<std::string> interstitials;
  GameInfo_jsonData* save{};
  ReferenceManager* refs{};
  UI_Handler* hub{};
  bw::GameObject* screen{};
  UI_GamePlay* gamePlay{};
  bw::GameObject* barObj{};
  UI_Steps* bar{};
  bw::GameObject* panelObj{};
  UI_StepCompleted* panel{};
  bw::GameObject* managerObj{};
  StepsManager* manager{};
};

}  // namespace game::test
