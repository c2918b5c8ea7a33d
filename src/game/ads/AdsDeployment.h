#pragma once
// The advertising layer's deployment settings, the "ads" object of assets/config/settings.json:
// unit names per network and format (live and test), the mediation SDK key, the delays of the
// facade, the banner and MREC places, the privacy and store addresses, the consent geography,
// and how each simulated network behaves (so a run or a test can make a network empty, slow or
// failing):
//   "ads": {
//     "units":     {"first": {"Banner": "...", "Interstitial": "...", ...}, "mediation": {...}},
//     "testUnits": {"first": {...}, "mediation": {...}},
//     "mediationSdkKey": "...", "testDeviceId": "...",
//     "adPromptSeconds": 2, "nextAppOpenDelaySeconds": 30, "internetCheckSeconds": 5,
//     "networkStepSeconds": 1, "interstitialCloseSeconds": 5, "rewardedSeconds": 10,
//     "bannerPosition": "Bottom", "bannerWidth": "Full", "mrecPosition": "Center",
//     "privacyLink": "WL",
//     "storePageFormat": "https://.../{id}", "applicationIdentifier": "...", "moreGames": "https://...",
//     "consentRequired": true,
//     "simulated": {"first": {"fill": 1, "loadSeconds": 1, "failure": "none"}, "mediation": {...}}
//   }
// "fill" is the share of load requests that are served (0 = the network never has an
// advertisement), either one number or one per format ({"Rewarded": 0, "Interstitial": 1});
// "failure" is "none", "load" (every load ends with an error) or "show" (every show fails).
// The two page addresses are the game's "policyPages" ({"privacy": WL, "terms": KV}), shared with
// the privacy prompt; an "ads"-local "privacyPages" {"KV", "WL"} overrides them (tests).
// A missing or mistyped value keeps the fallback below and is logged once; a unit with no name
// never loads.
#include <array>
#include <string>

#include "game/economy/AnalyticsAdRecords.h"
#include "platform/scene/JsonFwd.h"

namespace bw {
class World;
}

namespace game {

enum class AdNetworkKind { First = 0, Mediation = 1 };

struct SimulatedNetworkBehaviour {
  enum class Failure { None, Load, Show };
  std::array<double, 7> fill{1, 1, 1, 1, 1, 1, 1};  // by AdFormat, 0..1
  double loadSeconds = 1;                            // real seconds from request to answer
  Failure failure = Failure::None;

  double FillOf(AdFormat format) const { return fill[static_cast<int>(format)]; }
};

struct AdsDeployment {
  std::array<std::array<std::string, 7>, 2> units;      // [network][AdFormat]
  std::array<std::array<std::string, 7>, 2> testUnits;  // used with the configuration's IsTestAds
  std::string mediationSdkKey;
  std::string testDeviceId;
  double adPromptSeconds = 2;
  double nextAppOpenDelaySeconds = 30;
  double internetCheckSeconds = 5;
  double networkStepSeconds = 1;
  double interstitialCloseSeconds = 5;
  double rewardedSeconds = 10;
  std::string bannerPosition = "Bottom";
  std::string bannerWidth = "Full";
  std::string mrecPosition = "Center";
  std::string privacyLink = "WL";  // "KV": the maker's terms page; "WL": the publisher's privacy page
  std::string privacyPageKV;
  std::string privacyPageWL;
  std::string storePageFormat;  // "{id}" stands for the application identifier
  std::string applicationIdentifier;
  std::string moreGames;
  bool consentRequired = true;  // the player's region asks for consent (the consent service's geography)
  std::array<SimulatedNetworkBehaviour, 2> simulated;

  const std::string& Unit(AdNetworkKind network, AdFormat format, bool test) const {
    const auto& table = test ? testUnits : units;
    return table[static_cast<int>(network)][static_cast<int>(format)];
  }
  const SimulatedNetworkBehaviour& Behaviour(AdNetworkKind network) const {
    return simulated[static_cast<int>(network)];
  }

  // Reads the world's settings file.
  static AdsDeployment Read(bw::World& world);
  // The same from the "ads" object itself (tests).
  static AdsDeployment FromJson(const bw::Json& ads);
};

}  // namespace game
