#pragma once
// AB_TestingManager: puts the player in a group of the skip-button A/B test, once and for good.
//
// When enabled it keeps its object across scene loads and listens to the analytics service's
// notice that its remote values were updated (bw::AnalyticsRemoteValues). At the first notice
// that finds the values ready, the value of "ABTest_01" ("0" when it has none) decides:
//   "0" -> group "control_group", stored "0";  "1" -> "enable_skip_btn", stored "1";
//   anything else -> "local_default", stored "0".
// The stored value goes to the text preference "configPref", the integer preference
// "OneTimePref" becomes 1 (both saved at once), and the analytics event Extras "ab_test", group
// is reported. Later notices change nothing. Without preferences (no data folder) nothing is
// assigned.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace game {

class AB_TestingManager : public bw::Component {
  BW_COMPONENT(AB_TestingManager, bw::Component)
 public:
  static inline AB_TestingManager* Instance = nullptr;
  static inline const std::string defaultValue = "0";
  static inline const std::string enable_skip_btn = "1";
  static inline const std::string ABTest_01 = "ABTest_01";
  static inline std::string AB_fetchedValue;
  static inline const std::string configPref = "configPref";
  static inline const std::string OneTimePref = "OneTimePref";

  static void MyOnRemoteConfigsUpdateFunction();
  static void Setup_AB_Test();
  // The stored value; empty until a group is assigned.
  static std::string getConfigPref();
  const std::string& configValue() const { return AB_fetchedValue; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int subscription_ = 0;
};

}  // namespace game
