#pragma once
// UI_ButtonsAnimationHandler_Proxy: the press animation of a button applied to another object,
// ProxyObj (its animator, found there when none is set, and its scale). Without ProxyObj it
// animates its own object, as UI_ButtonsAnimationHandler does.
#include "game/settings/UI_ButtonsAnimationHandler.h"

namespace game {

class UI_ButtonsAnimationHandler_Proxy : public UI_ButtonsAnimationHandler {
  BW_COMPONENT(UI_ButtonsAnimationHandler_Proxy, UI_ButtonsAnimationHandler)
 public:
  bw::Ref<bw::GameObject> ProxyObj;
  BW_FIELDS(ProxyObj)

 protected:
  bw::GameObject* AnimatedObject() const override {
    bw::GameObject* proxy = ProxyObj.get();
    return proxy ? proxy : gameObject();
  }
};

}  // namespace game
