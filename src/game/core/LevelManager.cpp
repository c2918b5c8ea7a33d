/*
 * Holds the level object about to run and swaps it in for the running one, and keeps the day
 * preference together with the test index. Activate_LevelData does the swap. The preference is
 * written through setId, which also refreshes DayID from TestingID.
 */
#include "game/core/LevelManager.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/persistence/GamePrefs.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::LevelManager)

namespace game {

void LevelManager::Awake() {
  Instance = this;
  LevelStarter::Current = this;
}

void LevelManager::OnDestroy() {
  // Cleared only when they still point here, so a manager that has since taken over stays
  // registered.
  if (Instance == this) Instance = nullptr;
  if (LevelStarter::Current == this) LevelStarter::Current = nullptr;
}

void LevelManager::OnEnable() {
  TestingID = prefs::GetInt(SelectedLevel_Id_pref, 0);
  if (!prefs::HasKey(SelectedLevel_Id_pref)) {
    // Set before setId, because setId picks DayID by TestingID and not by its argument.
    TestingID = 1;
    setId(1);
  }
}

void LevelManager::DisableActiveLevel() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (!refs) return;
  if (LevelRun* level = refs->CurrentLevel.get()) level->gameObject()->SetActive(false);
}

void LevelManager::Activate_LevelData() {
  // Hidden first: if the running level is also CurrentLevelObj, the reverse order would leave it
  // hidden.
  DisableActiveLevel();
  bw::GameObject* levelObject = CurrentLevelObj.get();
  if (!levelObject) return;
  levelObject->SetActive(true);
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->gameObject()->SetActive(true);
}

int LevelManager::GetLevelID() const { return prefs::GetInt(SelectedLevel_Id_pref, 1); }

void LevelManager::setId(int x) {
  prefs::SetInt(SelectedLevel_Id_pref, x);
  if (TestingID >= 0 && TestingID < static_cast<int>(levelInfos.size()))
    DayID = levelInfos[static_cast<size_t>(TestingID)];
}

int LevelManager::Checklevel(bool forward) {
  const int count = static_cast<int>(levelInfos.size());
  if (count > 0) {
    if (forward)
      TestingID = TestingID >= count - 1 ? 0 : TestingID + 1;
    else
      TestingID = TestingID <= 0 ? count - 1 : TestingID - 1;
  }
  setId(TestingID);
  return DayID;
}

void LevelManager::onLevelComplete() { setId(GetLevelID() + 1); }

}  // namespace game
