#pragma once
// InternetConnectivity_Check: when it starts, and whenever Check() is called, it asks whether the
// network is reachable; when it is not, the warning panel shows its OK warning with an empty
// message. The desktop game has no reachability probe of the platform's: IsReachable answers
// true unless a test (or a port with a probe) installs its own answer.
#include <functional>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class InternetConnectivity_Check : public bw::Component {
  BW_COMPONENT(InternetConnectivity_Check, bw::Component)
 public:
  static inline std::function<bool()> IsReachable;  // empty: reachable
  void Check();
  BW_METHODS(Check)

 protected:
  void Start() override { Check(); }
};

}  // namespace game
