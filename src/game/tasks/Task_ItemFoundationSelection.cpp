#include "game/tasks/Task_ItemFoundationSelection.h"

#include "game/character/Character.h"
#include "game/common/ItemMenuHost.h"
#include "game/common/ReferenceManager.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_ItemFoundationSelection)

namespace game {

ItemType Task_ItemFoundationSelection::FoundationMenuKind() {
  ReferenceManager* refs = ReferenceManager::Instance;
  bool dark = refs && refs->_Character && refs->_Character->DarkColorTone;
  return dark ? ItemType::SkinFoundation_Dark : ItemType::SkinFoundation_Light;
}

void Task_ItemFoundationSelection::Initializetask() {
  Task_Base::Initializetask();
  if (UpdateIconProgress && OnetImeProgressupdate) OnetImeProgressupdate = false;
  // The primer-spot manager (Character._PrimerApplymanager) is prepared here once the character has one.
  OpenItemMenuWithFirstEntry(FoundationMenuKind());
}

}  // namespace game
