#pragma once
// SplashPopup: the splash scene's pop-up, started by the remote configuration service once its
// record is settled (KV_ConfigManager calls "_Start"). Until the player has accepted the
// advertising privacy policy ("PrivacyPolicy" = 1) its policy panel waits; accepting stores the
// preference. Once accepted (at once on later starts) the splash panel shows its loading bar,
// the scene at LevelToLoadIndex loads in the background with its activation held back while the
// bar fills over LoadingDuration seconds of game time, and the advertising consent starts.
// A second acceptance (a double tap) does nothing more.
#include <memory>
#include <string_view>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class SplashBase;

class SplashPopup : public bw::Component {
  BW_COMPONENT(SplashPopup, bw::Component)
 public:
  static constexpr std::string_view PrivacyPolicyPref = "PrivacyPolicy";

  bw::Ref<bw::GameObject> PolicyPanel;
  bw::Ref<SplashBase> m_SplashBase;
  int LevelToLoadIndex = 2;
  float LoadingDuration = 2.0f;
  BW_FIELDS(PolicyPanel, m_SplashBase, LevelToLoadIndex, LoadingDuration)

  void _Start();
  void Accept();
  void OnPolicyAccepted();
  // Opens the advertising layer's privacy page.
  void VisitWebsite();
  bw::Routine LoadNextLevel();
  BW_METHODS(_Start, Accept, VisitWebsite)

  bool Loading() const { return loading_; }

 private:
  bool loading_ = false;
};

}  // namespace game
