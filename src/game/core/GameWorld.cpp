#include "game/core/GameWorld.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/menus/ItemButtons.h"
#include "game/painting/PrimerMasking_Manager.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/settings/FileNotices.h"
#include "game/tasks/Task_SpreadFoundation_Masking.h"
#include "game/tasks/UI_StepCompleted.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// A foundation shade chosen in the menu colours the dabs of the scene's primer spots (the menu
// cannot name the painting folder, so the two meet here). Added once for the whole run: the event
// is class-wide and the listener finds the scene's character when it is raised.
void RouteFoundationShadesToThePrimerSpots() {
  static bool added = false;
  if (added) return;
  added = true;
  Founation_ColorTone_Button::OnPrimerTone.Add([](CharacterItems slot, int ID) {
    ReferenceManager* refs = ReferenceManager::Instance;
    Character* character = refs ? refs->_Character.get() : nullptr;
    if (PrimerSpots_ActivationManager* spots = character ? character->_PrimerApplymanager.get() : nullptr)
      spots->UpdatePrimerTone(slot, ID);
  });
}

// The spreading task paints the character's primer layer (the task is written against the hook so
// it can be tried with a stand-in layer).
void SpreadThePrimerLayer() {
  Task_SpreadFoundation_Masking::PrimerMaskingManager = [](Character& character) -> CharItem_Base* {
    return character._PrimerMasking_Manager.get();
  };
}

}  // namespace

void SetUpGameWorld(bw::World& world) {
  RouteFoundationShadesToThePrimerSpots();
  SpreadThePrimerLayer();
  // After every scene load, reward cards close without paying and the time scale is back to 1.
  if (!world.GetSystem<UI_StepCompleted::SceneLoadGuard>()) world.AddSystem<UI_StepCompleted::SceneLoadGuard>();
  // What the file layer found reaches the player in the warning panel, and stderr at the end.
  if (!world.GetSystem<FileNotices>()) world.AddSystem<FileNotices>();
}

}  // namespace game
