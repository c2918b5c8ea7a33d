/*
 * Starts an item choice: for HairsNew it first tones and shows the full-body figure, then for any
 * kind it runs the base start, the eye set-up and the tool switch.
 */
#include "game/tasks/Task_ItemSelectionFrom_UI.h"

#include "game/character/Character.h"
#include "game/character/FullBodyChar_ToneChanger.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_ItemSelectionFrom_UI)

namespace game {

void Task_ItemSelectionFrom_UI::Initializetask() {
  if (itemType == ItemType::HairsNew) {
    ReferenceManager* refs = ReferenceManager::Instance;
    if (Character* character = refs ? refs->_Character.get() : nullptr; character && character->FullBodyCharacter) {
      // The tone is set before the activation, so a hidden figure does not appear in an old tone
      // first. A figure without this component is still shown.
      if (auto* tone = character->FullBodyCharacter->GetComponent<FullBodyChar_ToneChanger>())
        tone->InitializeFullBody_ColorTone();
      character->FullBodyCharacter->SetActive(true);
    }
  }
  Task_Base::Initializetask();
  EyeSetup();
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  // The level's outlines are hidden here once levels carry an outline manager.
}

}  // namespace game
