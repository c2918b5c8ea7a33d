#include "game/diy/DIY_CharItems.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_CharItem_EyeMakeUp)
BW_REGISTER_COMPONENT(game::DIY_CharItem_LipMakeUp)
BW_REGISTER_COMPONENT(game::DIY_EyesMakeUp_Style)
BW_REGISTER_COMPONENT(game::DIY_GeneralMakeUp_Style)
BW_REGISTER_COMPONENT(game::DIY_LipMakeUp_Style)

namespace game {

void DIY_CharItem_EyeMakeUp::Awake() { gameObject()->SetActive(EnableByDefulat); }

void DIY_CharItem_EyeMakeUp::Initilaize() {
  gameObject()->SetActive(true);
  // The outline of the zone joins here once the local outline managers are on the style objects.
  if (!HasOption()) return;
  ReferenceManager* refs = ReferenceManager::Instance;
  if (Character* character = refs ? refs->_Character.get() : nullptr)
    character->SetNewColorDependentSprites({spriteRenderer});
}

}  // namespace game
