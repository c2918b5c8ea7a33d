#include "game/tasks/Task_ItemFoundationSelection.h"

#include "game/character/Character.h"
#include "game/character/CharacterSelection.h"
#include "game/common/ItemMenuHost.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/LayeredTaskSupport.h"
#include "platform/base/Log.h"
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
  // The spots are offered before the menu applies its first shade, so the dabs take that shade.
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (PrimerSpots_ActivationManager* spots = character ? character->_PrimerApplymanager.get() : nullptr) {
    // Started again (a new tone while dabbing): the dabbing starts over from the first spot.
    spots->PreInitialization();
    spots->Initilaize();
  } else {
    // Nothing to tap: Next ends the choice instead of the last dab.
    bw::Log::Warn(gameObject()->Path(), ": the character has no primer spots; Next ends the shade choice");
    if (UI_GamePlay* screen = HubGamePlay()) screen->EnableNextButton();
  }
  // The menu starts on the shade closest to the face's tone (the first shade without a table).
  const int tone = character ? character->BaseCharacter_Index : 0;
  const CharacterSelection* selection = CharacterSelection::Instance;
  OpenItemMenuWithEntry(FoundationMenuKind(), selection ? selection->StartingFoundationShade(tone) : -1);
}

}  // namespace game
