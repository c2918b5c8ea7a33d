#pragma once
// Where the side panels and the step reward meet services that other parts of the game provide:
// the advertisement facade, the button sound and the remote configuration. Each is one handler
// that the providing module installs when it starts (and tests replace); without one, the
// behaviour described on each applies. Main thread only.
#include <functional>
#include <string>

namespace game::seams {

// Shows a rewarded advertisement for a placement and calls `granted(true)` when the reward is
// earned (false when it is not). Returns false when it cannot show one; the warning panel then
// opens its in-game substitute. Not installed: the substitute is always used.
using RewardedHandler = std::function<bool(const std::string& placement, std::function<void(bool)> granted)>;
void SetRewardedHandler(RewardedHandler handler);
bool ShowRewarded(const std::string& placement, std::function<void(bool)> granted);

// Shows an interstitial advertisement for a placement, when the facade decides one is due.
// Not installed: the request is logged only.
using InterstitialHandler = std::function<void(const std::string& placement)>;
void SetInterstitialHandler(InterstitialHandler handler);
void ShowInterstitial(const std::string& placement);

// Plays the button-click sound effect. Not installed: silent.
void SetButtonSoundHandler(std::function<void()> handler);
void PlayButtonClicked();

// The remote configuration's "disableAds": read from KV::KV_ConfigManager's settled record; false
// while there is no configuration manager.
bool AdsDisabledByConfig();

}  // namespace game::seams
