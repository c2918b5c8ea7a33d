#pragma once
// Task_AccesseriesManager: the accessory menus of the scene, one icon-menu generator per accessory
// kind. CreateMenu(kind) lets every generator of that kind build its menu into the item menu and
// returns the last of them (null when the kind has none). Static Instance is set when it wakes.
#include <vector>

#include "game/common/AccesseriesType.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DynamicScroolMenu_Generator;

class Task_AccesseriesManager : public bw::Component {
  BW_COMPONENT(Task_AccesseriesManager, bw::Component)
 public:
  struct AccessData {
    AccesseriesType accesseriesType = AccesseriesType::None;
    bw::Ref<DynamicScroolMenu_Generator> _DynamicScroolMenu_Generator;
    BW_RECORD_FIELDS(accesseriesType, _DynamicScroolMenu_Generator)
  };

  static inline Task_AccesseriesManager* Instance = nullptr;
  std::vector<AccessData> accessDatas;
  BW_FIELDS(accessDatas)

  DynamicScroolMenu_Generator* CreateMenu(AccesseriesType kind);
  // Authoring: accessDatas = every generator below the manager (inactive included), each with its
  // own kind, in tree order.
  void GetherAllAccesseriesData();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
