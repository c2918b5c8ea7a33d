/*
 * Runs one accessory step of a level: it builds a menu, then walks a list of spots in order and
 * hands a tapped spot the sprite selected in that menu. Starting the task also makes the first
 * call of the UpdateTaskProgress without arguments, so setting up and offering the first spot are
 * one path. The overload that takes a spot delivers the sprite and leaves c alone; moving on takes
 * another call of the form without arguments.
 */
#include "game/accessories/Task_ItemSelection_PoducesProcedural.h"

#include "game/accessories/Accesseries_Interactable.h"
#include "game/accessories/Task_AccesseriesManager.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/menus/DynamicScroolMenu_Generator.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_ItemSelection_PoducesProcedural)

namespace game {

void Task_ItemSelection_PoducesProcedural::Initializetask() {
  // Without a manager the generator already held in the field stays in use, so the warning below
  // means that neither source gave a menu.
  if (Task_AccesseriesManager* manager = Task_AccesseriesManager::Instance)
    _DynamicScroolMenu_Generator = manager->CreateMenu(accesseriesType);
  if (!_DynamicScroolMenu_Generator)
    bw::Log::Warn(gameObject()->Path(), ": no accessory menu of kind ", bw::EnumName(accesseriesType));
  uI_ItemsInfoHolder = _DynamicScroolMenu_Generator ? _DynamicScroolMenu_Generator->uI_ItemsInfoHolder.get() : nullptr;
  Task_Base::Initializetask();
  EyeSetup();
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  UpdateTaskProgress();
  if (uI_ItemsInfoHolder) uI_ItemsInfoHolder->UpdateSelectedUnSelected_Visuals(0);
  if (UI_Handler* hub = UI_Handler::Instance; hub && hub->_UI_GamePlay) hub->_UI_GamePlay->DisEnableNextButton();
}

void Task_ItemSelection_PoducesProcedural::UpdateTaskProgress() {
  // The index is taken before c goes up: with two spots the first calls use 0 and 1, and the third
  // gets 2, which is past the end and moves the level on.
  const int index = c++;
  if (index >= static_cast<int>(Access_Interactables.size())) {
    ReferenceManager* refs = ReferenceManager::Instance;
    if (LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr) level->NextTask();
    return;
  }
  if (Interaction_Base* spot = Access_Interactables[static_cast<size_t>(index)].get()) spot->ActiavteInteractable();
}

void Task_ItemSelection_PoducesProcedural::UpdateTaskProgress(Interaction_Base& spot) {
  // Without a holder the choice falls back to entry 0, the same entry Initializetask selects.
  const int selected = uI_ItemsInfoHolder ? uI_ItemsInfoHolder->LastSelected_index : 0;
  bw::SpriteAsset accessory = _DynamicScroolMenu_Generator ? _DynamicScroolMenu_Generator->getSpriteAtID(selected)
                                                           : bw::SpriteAsset{};
  if (auto* accessorySpot = dynamic_cast<Accesseries_Interactable*>(&spot))
    accessorySpot->ReceiveInteraction_Responce(accessory);
  else
    bw::Log::Warn(gameObject()->Path(), ": ", spot.gameObject()->Path(), " is not an accessory spot");
}

void Task_ItemSelection_PoducesProcedural::TaskFinished() { Task_Base::TaskFinished(); }

}  // namespace game
