/*
 * Connects scripted sessions to the advertising code. While the program's statics are set up, the
 * step factories and one expectation are registered by name. A factory checks its JSON argument
 * when the step is built, then wraps a small function holding a copy of that argument in an
 * InstantStep, which runs it when ticked. Answers of the rewarded gate collect in one shared list,
 * and the "rewardAnswers" expectation compares that list with the script's.
 */
#include "game/ads/AdsScriptSteps.h"

#include <map>
#include <memory>

#include "game/ads/AdsManager.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/ScriptSteps.h"

namespace game {

namespace {

// Runs its function in a single tick and takes the returned text as the verdict: empty means Done,
// anything else becomes the failure message. It does not wait for what the function set going.
class InstantStep : public bw::ScriptStep {
 public:
  explicit InstantStep(std::function<std::string()> run) : run_(std::move(run)) {}
  bw::StepState Tick(bw::World&, float, std::string& failure) override {
    failure = run_();
    return failure.empty() ? bw::StepState::Done : bw::StepState::Failed;
  }

 private:
  std::function<std::string()> run_;
};

std::string OpenGate(const std::string& placement) {
  WarningPanel* gate = WarningPanel::Instance;
  if (!gate) return "rewardedGate: there is no warning panel";
  // The request is made here, but the answer comes through the callback, possibly after the step
  // is Done. The placement is captured by value so that it outlives this call.
  gate->ShowDummy_AdPanel(
      [placement](bool granted) {
        bw::Log::Info("rewarded gate \"", placement, "\" answered ", granted ? "true" : "false");
        ScriptedRewardAnswers().push_back(placement + (granted ? ":true" : ":false"));
      },
      placement);
  return {};
}

}  // namespace

std::vector<std::string>& ScriptedRewardAnswers() {
  // Built on first use, so it does not depend on the order in which statics are set up. Answers
  // are only appended in this file, so they add up over a session.
  static std::vector<std::string> answers;
  return answers;
}

namespace {
// The initialiser is there for its side effect: it registers the steps before a script can ask for
// them.
const bool registered = [] {
  RegisterAdsScriptSteps();
  return true;
}();
}  // namespace

void RegisterAdsScriptSteps() {
  bw::ScriptSteps::RegisterStep("rewardedGate", [](const bw::Json& s) -> bw::Result<std::unique_ptr<bw::ScriptStep>> {
    if (!s["rewardedGate"].is_string()) return bw::MakeError("\"rewardedGate\" needs a placement name");
    std::string placement = s["rewardedGate"].get<std::string>();
    return std::unique_ptr<bw::ScriptStep>(std::make_unique<InstantStep>([placement] { return OpenGate(placement); }));
  });
  bw::ScriptSteps::RegisterStep("adsConsent", [](const bw::Json& s) -> bw::Result<std::unique_ptr<bw::ScriptStep>> {
    // False is refused as well, so a script cannot contain a consent step that does nothing.
    if (s["adsConsent"] != true) return bw::MakeError("\"adsConsent\" needs true");
    return std::unique_ptr<bw::ScriptStep>(std::make_unique<InstantStep>([]() -> std::string {
      if (!AdsManager::Instance) return "adsConsent: there is no advertisement facade";
      seams::InitializeConsent();
      return {};
    }));
  });
  bw::ScriptSteps::RegisterStep("interstitial", [](const bw::Json& s) -> bw::Result<std::unique_ptr<bw::ScriptStep>> {
    if (!s["interstitial"].is_string()) return bw::MakeError("\"interstitial\" needs a placement name");
    std::string placement = s["interstitial"].get<std::string>();
    return std::unique_ptr<bw::ScriptStep>(std::make_unique<InstantStep>([placement]() -> std::string {
      // The step succeeds whether or not an interstitial appears; timers and network state do not
      // fail it.
      seams::ShowInterstitial(placement);
      return {};
    }));
  });
  bw::ScriptSteps::RegisterStep("ads", [](const bw::Json& s) -> bw::Result<std::unique_ptr<bw::ScriptStep>> {
    // Maps script names to facade methods without arguments. A new entry also belongs in the error
    // text below, which lists the names by hand.
    static const std::map<std::string, void (AdsManager::*)()> calls = {
        {"ShowBanner", &AdsManager::ShowBanner}, {"HideBanner", &AdsManager::HideBanner},
        {"ShowMREC", &AdsManager::ShowMREC},     {"HideMREC", &AdsManager::HideMREC},
        {"HideAllBanners", &AdsManager::HideAllBanners}, {"ResumeAllBanners", &AdsManager::ResumeAllBanners},
        {"MarkReadyForAppOpen", &AdsManager::MarkReadyForAppOpen}};
    if (!s["ads"].is_string() || !calls.count(s["ads"].get<std::string>()))
      return bw::MakeError("\"ads\" needs one of ShowBanner, HideBanner, ShowMREC, HideMREC, HideAllBanners, "
                           "ResumeAllBanners, MarkReadyForAppOpen");
    auto call = calls.at(s["ads"].get<std::string>());
    return std::unique_ptr<bw::ScriptStep>(std::make_unique<InstantStep>([call]() -> std::string {
      // Looked up when the step runs, not when it is built, because the facade may come or go in
      // between.
      AdsManager* ads = AdsManager::Instance;
      if (!ads) return "ads: there is no advertisement facade";
      (ads->*call)();
      return {};
    }));
  });
  bw::ScriptSteps::RegisterStep("appPause", [](const bw::Json& s) -> bw::Result<std::unique_ptr<bw::ScriptStep>> {
    if (!s["appPause"].is_boolean()) return bw::MakeError("\"appPause\" needs true or false");
    bool pause = s["appPause"].get<bool>();
    return std::unique_ptr<bw::ScriptStep>(std::make_unique<InstantStep>([pause]() -> std::string {
      AdsManager* ads = AdsManager::Instance;
      if (!ads) return "appPause: there is no advertisement facade";
      ads->OnApplicationPause(pause);
      return {};
    }));
  });
  bw::ScriptSteps::RegisterExpectation("rewardAnswers", [](bw::World&, const bw::Json& v) -> std::string {
    if (!v.is_array()) return "needs a list such as [\"DailyReward:true\"]";
    std::vector<std::string> expected;
    for (const auto& e : v) {
      if (!e.is_string()) return "needs a list of texts";
      expected.push_back(e.get<std::string>());
    }
    const auto& got = ScriptedRewardAnswers();
    // Order and number must both match. With "A:true" recorded and ["A:true","B:false"] expected,
    // the check fails with "the gate answered [A:true]".
    if (got == expected) return {};
    std::string text;
    for (const auto& g : got) text += (text.empty() ? "" : ", ") + g;
    return "the gate answered [" + text + "]";
  });
}

}  // namespace game
