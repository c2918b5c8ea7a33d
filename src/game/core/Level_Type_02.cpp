/*
 * A level variant that sets up the character's clothing and primer spots before the common level
 * start and shows the face spots after it. The helper is a separate component that fills the
 * level's task list from the tasks found below the level's object.
 */
#include "game/core/Level_Type_02.h"

#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/tasks/Task_Base.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Level_Type_02)
BW_REGISTER_COMPONENT(game::Level_Type_02_Helper)

namespace game {

void Level_Type_02::Start() {
  // Runs ahead of the base start, which dresses the character by the character choice and sets the
  // first task going.
  PrepareCharacter();
  Level_Base1::Start();
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (character && character->FaceSpots) character->FaceSpots->SetActive(true);
}

void Level_Type_02::PrepareCharacter() {
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (!character) return;
  if (character->FullBodyCharacter) character->FullBodyCharacter->SetActive(false);
  if (CharacterItems_InfoHolder* hairs = character->Get_CharItemHolder_Info(CharacterItems::Hairs))
    hairs->gameObject()->SetActive(true);
  struct Dress {
    CharacterItems slot;
    int index;
  };
  for (Dress d : {Dress{CharacterItems::Shirts, 0}, Dress{CharacterItems::Pants, -1}, Dress{CharacterItems::Shoes, -1},
                  Dress{CharacterItems::HairsNew, -1}, Dress{CharacterItems::Glasses, -1},
                  Dress{CharacterItems::NacklessesNew, -1}})
    if (CharacterItems_InfoHolder* holder = character->Get_CharItemHolder_Info(d.slot))
      holder->ActiaveonlyByDisablingLastSelectedItem(d.index);
  if (PrimerSpots_ActivationManager* spots = character->_PrimerApplymanager.get()) spots->PreInitialization();
}

void Level_Type_02_Helper::Checkref() {
  if (!_Level_Type_02) _Level_Type_02 = GetComponent<Level_Type_02>();
}

void Level_Type_02_Helper::GetherAllData() {
  Checkref();
  Level_Type_02* level = _Level_Type_02.get();
  if (!level) return;
  level->Alltasks.clear();
  for (Task_Base* task : level->gameObject()->GetComponentsInChildren<Task_Base>(true))
    level->Alltasks.emplace_back(task);
}

}  // namespace game
