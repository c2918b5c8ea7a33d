#pragma once
// SplashBase: the splash panel the splash pop-up drives. OnAccept() runs once the privacy policy
// is accepted; OnLoadingLevel(value) reports the loading progress, 0..1 (values past 1 may come
// on the last frame). The base does nothing; SplashLoadingDummy shows its loading panel and fills
// its bar.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class UiImage;
}

namespace game {

class SplashBase : public bw::Component {
  BW_COMPONENT(SplashBase, bw::Component)
 public:
  virtual void OnAccept() {}
  virtual void OnLoadingLevel(float value) {}
};

class SplashLoadingDummy : public SplashBase {
  BW_COMPONENT(SplashLoadingDummy, SplashBase)
 public:
  bw::Ref<bw::GameObject> LoadingPanel;
  bw::Ref<bw::UiImage> LoadingSlider;  // its fill amount is the progress
  BW_FIELDS(LoadingPanel, LoadingSlider)

  void OnAccept() override;
  void OnLoadingLevel(float value) override;
};

}  // namespace game
