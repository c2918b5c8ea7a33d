/*
 * Starts the photo step of a level: the base task's start runs first, then the camera, the props,
 * the tools and the gameplay screen are prepared in turn. Control then passes to the photo panel's
 * capture button.
 */
#include "game/photo/Task_ScreenShot.h"

#include "game/painting/ToolsInfo_Holder.h"
#include "game/photo/CaptureImage.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_ScreenShot)

namespace game {

void Task_ScreenShot::Initializetask() {
  Task_Base::Initializetask();
  ScreenShot_Step();
}

void Task_ScreenShot::ScreenShot_Step() {
  // The state is set before EyeSetup(). Framing and props do not depend on the screen, so they are
  // done even when the lookup below fails.
  CamState = CamStates::SS;
  EyeSetup();
  // The level's outlines are hidden here too once levels carry their own outline manager.
  for (const auto& object : ActiavteObjs)
    if (object) object->SetActive(true);
  for (const auto& object : DeActiavteObjs)
    if (object) object->SetActive(true);
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->Deactivell();
  UI_Handler* hub = UI_Handler::Instance;
  UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr;
  if (!screen) {
    bw::Log::Error("Task_ScreenShot: no gameplay screen; the photo cannot be taken");
    return;
  }
  // Done before the panel check, so Next is turned off even if the panel is missing.
  screen->DisEnableNextButton();
  if (CaptureImage* panel = screen->_CaptureImage.get())
    panel->Activate_ImageCaptureButton();
  else
    bw::Log::Error("Task_ScreenShot: the gameplay screen has no photo panel (_CaptureImage)");
}

}  // namespace game
