#pragma once
// LevelManager: keeper of the level object that is about to run, and of the day-number preference
// "Selected_Prefe" that the test navigation of the developer panel steps through.
//
// One per game scene (Instance and LevelStarter::Current, set when it wakes). Level objects are
// created under its object by the content loader, which stores the new one in CurrentLevelObj.
// Without a data folder (no preferences) the preference reads give their defaults and writes are
// dropped with a warning.
#include <string_view>
#include <vector>

#include "game/common/LevelRun.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class LevelManager : public bw::Component, public LevelStarter {
  BW_COMPONENT(LevelManager, bw::Component)
 public:
  static inline LevelManager* Instance = nullptr;
  static constexpr std::string_view SelectedLevel_Id_pref = "Selected_Prefe";

  bool IsTesting = false;
  int TestingID = 0;
  int ActualLevelID = 0;
  int DayID = 0;
  std::vector<int> levelInfos;  // day number for each test index
  bw::Ref<bw::GameObject> CurrentLevelObj;
  BW_FIELDS(IsTesting, TestingID, ActualLevelID, DayID, levelInfos, CurrentLevelObj)

  // Hides the level initialised last (ReferenceManager.CurrentLevel), then shows CurrentLevelObj
  // and the character's object when a level object is set.
  void StartLevel() override { Activate_LevelData(); }
  void Activate_LevelData();
  void DisableActiveLevel();

  // Preference "Selected_Prefe", default 1.
  int GetLevelID() const;
  // Writes "Selected_Prefe" = x, then DayID = levelInfos[TestingID] when TestingID indexes the list.
  void setId(int x);
  // Steps TestingID one place forward or back through levelInfos, wrapping at both ends, then
  // setId(TestingID); returns DayID. An empty list leaves TestingID as it is.
  int Checklevel(bool forward);
  // Adds 1 to "Selected_Prefe".
  void onLevelComplete();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
