/*
 * Keeps the list of accessory menu generators that CreateMenu filters by kind, building each match
 * in list order.
 */
#include "game/accessories/Task_AccesseriesManager.h"

#include "game/menus/DynamicScroolMenu_Generator.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_AccesseriesManager)

namespace game {

void Task_AccesseriesManager::Awake() { Instance = this; }

void Task_AccesseriesManager::OnDestroy() {
  // A newer manager may have taken Instance over in its Awake, so only the current holder clears
  // it.
  if (Instance == this) Instance = nullptr;
}

DynamicScroolMenu_Generator* Task_AccesseriesManager::CreateMenu(AccesseriesType kind) {
  DynamicScroolMenu_Generator* last = nullptr;
  for (const AccessData& data : accessDatas) {
    if (data.accesseriesType != kind || !data._DynamicScroolMenu_Generator) continue;
    data._DynamicScroolMenu_Generator->_CreateMenu();
    last = data._DynamicScroolMenu_Generator.get();
  }
  return last;
}

void Task_AccesseriesManager::GetherAllAccesseriesData() {
  // Starting from an empty list keeps a repeated call from entering the same generators twice.
  accessDatas.clear();
  for (DynamicScroolMenu_Generator* generator : gameObject()->GetComponentsInChildren<DynamicScroolMenu_Generator>(true))
    accessDatas.push_back({generator->accesseriesType, bw::Ref<DynamicScroolMenu_Generator>(generator)});
}

}  // namespace game
