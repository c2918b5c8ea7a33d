#pragma once
// A game world with the advertisement facade built in code: the settings file of the test's
// assets (the simulated networks' fill, load time and failure set per test), the remote
// configuration, the consent manager, and a presenter that records every house advertisement and
// lets the test watch it through or close it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Ads_withDelay.h"
#include "game/ads/ConsentManager.h"
#include "game/ads/FirstNetworkAdapter.h"
#include "game/ads/HouseAdPresenter.h"
#include "game/ads/MediationNetworkAdapter.h"
#include "game/persistence/KV_ConfigManager.h"
#include "game/settings/ServiceSeams.h"
#include "platform/scene/Json.h"
#include "platform/services/DeviceInfo.h"

namespace game::test {

class RecordingPresenter : public HouseAdPresenter {
 public:
  struct Shown {
    HouseAd ad;
    std::function<void()> onEarned;
    std::function<void()> onClosed;
  };
  RecordingPresenter() { Current = this; }
  ~RecordingPresenter() override {
    if (Current == this) Current = nullptr;
  }
  bool ShowFullScreen(const HouseAd& ad, std::function<void()> onEarned, std::function<void()> onClosed) override {
    if (open) return false;
    shows.push_back({ad, std::move(onEarned), std::move(onClosed)});
    open = true;
    return true;
  }
  void SetViewVisible(const HouseAd& ad, bool visible) override {
    views.push_back(std::string(visible ? "show " : "hide ") + ad.unit);
  }
  bool FullScreenShown() const override { return open; }

  // The player watches the last card through (a rewarded one pays), then it closes.
  void WatchThrough() {
    ASSERT_TRUE(open);
    open = false;
    Shown& s = shows.back();
    if (s.onEarned) s.onEarned();
    s.onClosed();
  }
  // The player closes the last card early.
  void CloseEarly() {
    ASSERT_TRUE(open);
    open = false;
    shows.back().onClosed();
  }
  std::vector<std::string> Units() const {
    std::vector<std::string> out;
    for (const auto& s : shows) out.push_back(s.ad.unit);
    return out;
  }

  std::vector<Shown> shows;
  std::vector<std::string> views;
  bool open = false;
};

// Settings of the "ads" object with both networks full and quick; tests change what they need.
inline bw::Json DefaultAdsSettings() {
  return bw::Json::parse(R"({
    "units": {
      "first": {"Banner": "f-banner", "MREC": "f-mrec", "Interstitial": "f-inter", "Rewarded": "f-rewarded", "AppOpen": "f-appopen"},
      "mediation": {"Banner": "m-banner", "Interstitial": "m-inter", "Rewarded": "m-rewarded"}
    },
    "testUnits": {"first": {"Interstitial": "t-f-inter"}},
    "mediationSdkKey": "key",
    "adPromptSeconds": 2, "nextAppOpenDelaySeconds": 30, "internetCheckSeconds": 5, "networkStepSeconds": 1,
    "privacyLink": "WL", "privacyPages": {"KV": "https://kv.invalid/terms", "WL": "https://wl.invalid/privacy"},
    "consentRequired": false,
    "simulated": {"first": {"fill": 1, "loadSeconds": 1, "failure": "none"},
                  "mediation": {"fill": 1, "loadSeconds": 1, "failure": "none"}}
  })");
}

class AdsTest : public GameSceneTest {
 protected:
  AdsTest() { seams::SetAdsFacade({}); }
  ~AdsTest() override {
    if (world) world.reset();
    ConsentManager::IsFetching = false;
  }

  // Writes the settings, then builds the configuration and the facade (awake, not started).
  void Build(const bw::Json& ads = DefaultAdsSettings(), double memoryGB = 4,
             const std::string& remote = R"({"ShowInternetPopup": true, "ShowMediationOn2GB": false,
                                              "NextInterstitialDelay": 10})") {
    bw::Json settings = bw::Json::object();
    settings["ads"] = ads;
    settings["adsRemoteSettings"] = bw::Json::parse(remote);
    std::filesystem::create_directories(assets.path() / "config");
    bw::test::WriteText(assets.path() / "config/settings.json", settings.dump());
    bw::DeviceInfo::Of(*world).SetMemoryGB(memoryGB);
    config = MakeShown("KV")->AddComponent<KV::KV_ConfigManager>();
    managerObject = Make("AdsManager");
    ads_ = managerObject->AddComponent<AdsManager>();
    consent = managerObject->AddComponent<ConsentManager>();
    refresh = managerObject->AddComponent<Ads_withDelay>();
    ads_->_ConsentManager = consent;
    ads_->_Ads_withDelay = refresh;
    form = Make("ConsentForm", managerObject);
    consent->ConsentForm = form;
    Show(managerObject);
    form->SetActive(false);
  }

  // Consent and the network routine, until both networks have their first advertisements.
  void StartNetworks() {
    ads_->Initialize_Consent();
    Advance(7.0f, 0.05f);
  }

  // A rewarded request whose answers are recorded.
  void Rewarded(const std::string& placement) {
    ads_->ShowRewarded([this](bool granted) { answers.push_back(granted); }, placement);
  }

  RecordingPresenter presenter;
  KV::KV_ConfigManager* config{};
  bw::GameObject* managerObject{};
  bw::GameObject* form{};
  AdsManager* ads_{};
  ConsentManager* consent{};
  Ads_withDelay* refresh{};
  std::vector<bool> answers;
};

}  // namespace game::test
