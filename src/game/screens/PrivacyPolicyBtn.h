#pragma once
// PrivacyPolicyBtn: a "Privacy Policy" link (the settings panel's) that opens the advertising
// layer's privacy page through the advertisement facade, which also postpones the next app-open
// advertisement (the player is coming back from the browser).
#include "platform/scene/Reflection.h"

namespace game {

class PrivacyPolicyBtn : public bw::Component {
  BW_COMPONENT(PrivacyPolicyBtn, bw::Component)
 public:
  void VisitWebsite();
  BW_METHODS(VisitWebsite)
};

}  // namespace game
