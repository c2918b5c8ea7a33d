#pragma once
// Script steps of the advertising layer, for scripted sessions:
//   {"rewardedGate": "DailyReward"}   asks the warning panel's rewarded gate for that placement, as a
//                                     reward button does; its answer is recorded
//   {"adsConsent": true}              starts the advertising consent, as the splash pop-up does once the
//                                     privacy policy is accepted
//   {"interstitial": "step_x"}        an interstitial request, as the step reward makes
//   {"ads": "ShowBanner"}             one facade call: ShowBanner, HideBanner, ShowMREC, HideMREC,
//                                     HideAllBanners, ResumeAllBanners, MarkReadyForAppOpen
//   {"appPause": true}                the application goes to the background (false: it comes back)
//   {"expect": {"rewardAnswers": ["DailyReward:true"]}}   the answers recorded so far, in order
// Registered when the program starts (as the engine modules register theirs).
#include <string>
#include <vector>

namespace game {

void RegisterAdsScriptSteps();
// The answers the scripted gate requests received, "<placement>:true" or ":false", oldest first.
std::vector<std::string>& ScriptedRewardAnswers();

}  // namespace game
