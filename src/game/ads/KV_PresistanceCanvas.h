#pragma once
// KV_PresistanceCanvas: the canvas that stays across scene loads and holds the "advertisement
// coming" panel. When it wakes and isPersistant is set, a second copy destroys itself and the first
// one becomes Instance and survives scene loads; when not persistent it simply becomes Instance.
// When it starts it initialises the panel (hides it).
#include "platform/scene/Reflection.h"

namespace game {

class UI_AdPromptPanel;

class KV_PresistanceCanvas : public bw::Component {
  BW_COMPONENT(KV_PresistanceCanvas, bw::Component)
 public:
  static inline KV_PresistanceCanvas* Instance = nullptr;

  bool isPersistant = true;
  bw::Ref<UI_AdPromptPanel> uI_AdPromptPanel;
  BW_FIELDS(isPersistant, uI_AdPromptPanel)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
};

}  // namespace game
