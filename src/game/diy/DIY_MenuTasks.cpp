/*
 * Runs the steps of a DIY level where the player picks a style or a shape, and the steps that hand
 * control to the picked eye or lipstick style. The choosing tasks run the base set-up first, then
 * EyeSetup, then select a tool. The activating tasks look their collection up through
 * ReferenceManager and pass the level on when it is absent, so a scene without one does not stall.
 */
#include "game/diy/DIY_MenuTasks.h"

#include "game/common/ReferenceManager.h"
#include "game/diy/DIY_EyesCollection.h"
#include "game/diy/DIY_EyesInfo.h"
#include "game/diy/DIY_Flow.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_LipsCollection.h"
#include "game/diy/DIY_ShapesOutLines.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/AN.h"
#include "platform/base/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_DIY_StyleSelection)
BW_REGISTER_COMPONENT(game::Override_DIY_OutlineData)
BW_REGISTER_COMPONENT(game::Task_DIY_DynamicScroolMenu_Generator)
BW_REGISTER_COMPONENT(game::DIY_EyesTaskActivater)
BW_REGISTER_COMPONENT(game::DIY_TaskActivater)

namespace game {

void Task_DIY_StyleSelection::Initializetask() {
  Task_Base::Initializetask();
  EyeSetup();
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(Tools::None);
}

// Pos is overwritten from LR on each call, so points stored in the scene last only while LR is
// unset, and then nothing reaches the outlines. LR's own object serves as the place the outline
// moves to.
void Override_DIY_OutlineData::Initialize() {
  if (!LR) return;
  Pos = LR->positions;
  ReferenceManager* refs = ReferenceManager::Instance;
  if (DIY_ShapesOutLines* outlines = refs ? refs->_DIY_ShapesOutLines.get() : nullptr)
    outlines->UpdateOutLine(diy_shapetype, OutLinename, Pos, *LR->gameObject());
}

void Task_DIY_DynamicScroolMenu_Generator::Initializetask() {
  // The outline points go in before _CreateMenu, because opening the catalogue picks its first
  // shape at once.
  if (auto* outline = GetComponent<Override_DIY_OutlineData>()) outline->Initialize();
  Task_Base::Initializetask();
  EyeSetup();
  _CreateMenu();
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  diy::ReportTaskEvent(analyticsInfo, AN::start);
  // Invoke finds EnableNext by its text name, so a rename must also change this string and the
  // BW_METHODS entry. The timer starts even when _CreateMenu found no definition, so the player
  // can still move on.
  Invoke("EnableNext", 1.0f);
}

void Task_DIY_DynamicScroolMenu_Generator::_CreateMenu() {
  _DIY_Level_Type_03 = DIY_Level_Type_03::RunnerOf(*this);
  // A definition set in the scene wins; the search through the parents only fills an empty
  // reference.
  if (!dIY_EyesInfo) {
    if (DIY_EyesInfo* info = gameObject()->GetComponentInParent<DIY_EyesInfo>()) dIY_EyesInfo = info;
  }
  if (dIY_EyesInfo)
    dIY_EyesInfo->SetUp_ShapesCustomZone_UI(itemType);
  else
    bw::Log::Warn(gameObject()->Path(), ": no eye definition to offer shapes");
}

void Task_DIY_DynamicScroolMenu_Generator::UpdateTaskProgress() { EnableNext(); }

void Task_DIY_DynamicScroolMenu_Generator::EnableNext() {
  if (UI_GamePlay* screen = HubGamePlay()) screen->EnableNextButton();
}

void DIY_EyesTaskActivater::Initializetask() {
  Task_Base::Initializetask();
  ReferenceManager* refs = ReferenceManager::Instance;
  DIY_EyesCollection* eyes = refs ? refs->_DIY_EyesCollection.get() : nullptr;
  if (!eyes) {
    bw::Log::Warn(gameObject()->Path(), ": no eye collection in the scene; passed over");
    diy::LevelNextTask();
    return;
  }
  if (!IsMirrorEye) {
    eyes->ActivateTask();
    return;
  }
  // The mirrored copy becomes the current style before the mirrored pass starts. refs needs no
  // test here, since eyes can only be non-null when refs is.
  eyes->SetCurrEyeStyle(refs->MirrorEye.get());
  eyes->ActiavteMirror_Eye();
}

void DIY_TaskActivater::Initializetask() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (DIY_LipsCollection* lips = refs ? refs->_DIY_LipsCollection.get() : nullptr) {
    lips->ActivateTask();
    return;
  }
  bw::Log::Warn(gameObject()->Path(), ": no lipstick collection in the scene; passed over");
  diy::LevelNextTask();
}

}  // namespace game
