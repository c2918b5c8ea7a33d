// With every tool put away (the photo, a skipped eye, going home) nothing is painted: an offer of
// Next that a touch on the painting area had armed is dropped, so it does not show during the
// photo or the date.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/InputController.h"
#include "game/painting/MaskingExtention.h"
#include "game/painting/ToolsBase.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

class ToolsAwayInputTest : public GameSceneTest {
 protected:
  ToolsAwayInputTest() {
    bw::GameObject* hubObj = Make("Hub");
    auto* hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    screen = MakeShown("GamePlay", hubObj)->AddComponent<UI_GamePlay>();
    screen->NextButton = Make("NextButton", screen->gameObject())->AddComponent<bw::Button>();
    hub->_UI_GamePlay = screen;
    Show(hubObj);

    bw::GameObject* refsObj = Make("Refs");
    auto* refs = refsObj->AddComponent<ReferenceManager>();
    bw::GameObject* paint = Make("Painting");
    step = paint->AddComponent<MaskingExtention>();
    input = paint->AddComponent<PersonalInputController::InputController>();
    refs->_InputController = input;
    Show(refsObj);
    Show(paint);

    bw::GameObject* toolsObj = Make("Tools");
    tools = toolsObj->AddComponent<ToolsInfo_Holder>();
    auto* sponge = MakeShown("Sponge", toolsObj)->AddComponent<Tool_Info>();
    sponge->ToolType = Tools::BaseSpunh;
    tools->collection.emplace_back(Tools::BaseSpunh, sponge);
    Show(toolsObj);
    Frames(1);
    Show(screen->gameObject());  // the gameplay screen, as while a level runs
  }

  // A touch on the painting area arms Next as the input controller does.
  void Touch() { step->Invoke("DelayEnable", 5.0f); }

  UI_GamePlay* screen{};
  MaskingExtention* step{};
  PersonalInputController::InputController* input{};
  ToolsInfo_Holder* tools{};
};

TEST_F(ToolsAwayInputTest, ATouchBeforeTheToolsArePutAwayOffersNoNextAfterwards) {
  // Put away before the armed offer fires, and while its wait is already running.
  for (float before : {1.0f, 6.0f}) {
    tools->ActivateTool(Tools::BaseSpunh);
    ASSERT_TRUE(input->Enable_Input);
    screen->DisEnableNextButton();
    Touch();
    Advance(before);
    tools->Deactivell();
    Advance(12);
    EXPECT_FALSE(screen->NextShown()) << "put away " << before << " s after the touch";
  }
}

TEST_F(ToolsAwayInputTest, WhilePaintingATouchStillOffersNext) {
  tools->ActivateTool(Tools::BaseSpunh);
  Touch();
  Advance(12);
  EXPECT_TRUE(screen->NextShown()) << "a painting step is offered Next after a touch";
  // Put away and out again, the next touch offers Next as before.
  tools->Deactivell();
  screen->DisEnableNextButton();
  tools->ActivateTool(Tools::BaseSpunh);
  Touch();
  Advance(12);
  EXPECT_TRUE(screen->NextShown());
}

}  // namespace
}  // namespace game::test
