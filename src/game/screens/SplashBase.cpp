/*
 * Reveals the loading panel on acceptance and turns progress reports into a bar fill; an unset
 * panel or bar is skipped.
 */
#include "game/screens/SplashBase.h"

#include <algorithm>

#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

BW_REGISTER_COMPONENT(game::SplashBase)
BW_REGISTER_COMPONENT(game::SplashLoadingDummy)

namespace game {

void SplashLoadingDummy::OnAccept() {
  if (LoadingPanel) LoadingPanel->SetActive(true);
}

void SplashLoadingDummy::OnLoadingLevel(float value) {
  // A last report of 1.02 fills the bar to exactly 1.
  if (bw::UiImage* bar = LoadingSlider.get()) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace game
