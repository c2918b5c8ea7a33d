#pragma once
// LevelManagerForEvents: the level counter that names analytics events ("Level_" + counter),
// kept in the preference "LevelPref". One per game scene (Instance, set when it wakes).
#include <string>
#include <string_view>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class LevelManagerForEvents : public bw::Component {
  BW_COMPONENT(LevelManagerForEvents, bw::Component)
 public:
  static inline LevelManagerForEvents* Instance = nullptr;
  static constexpr std::string_view LevelPref = "LevelPref";

  bool IsTesting = false;
  int levelId = 0;
  BW_FIELDS(IsTesting, levelId)

  // Preference "LevelPref", default 1.
  int GetLevelID() const;
  void setId(int x);
  void onLevelComplete();
  // "Level_" followed by GetLevelID() in decimal: Level_7 for level 7.
  std::string levelEvent() const;

  // The same name read straight from the preference, for callers that may run without the scene's
  // instance (the counter lives in the preference, not in the object).
  static std::string CurrentLevelEvent();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
