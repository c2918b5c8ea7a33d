/*
 * Turns the advertising settings from JSON into a plain struct whose member defaults act as
 * fallbacks. Small readers each handle one kind of value and write to their output only when the
 * input has the right shape, so one bad entry does not spoil the others. FromJson works on the
 * given object alone, while Read fetches that object from the world's settings and then fills in
 * empty privacy pages from the shared policy addresses.
 */
#include "game/ads/AdsDeployment.h"

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/Reflection.h"
#include "platform/services/AppSettings.h"

namespace game {

namespace {

// The order must match the values of AdNetworkKind (First is 0, Mediation is 1), since the
// position here is used directly as the index into the per-network tables.
constexpr std::array<const char*, 2> kNetworkKeys = {"first", "mediation"};

// The parameter out already holds the fallback on entry. An absent key keeps it silently, a
// negative or non-numeric value keeps it with a warning, and 0 is accepted.
void Number(const bw::Json& ads, const char* key, double& out) {
  if (!ads.contains(key)) return;
  const bw::Json& v = ads[key];
  if (v.is_number() && v.get<double>() >= 0)
    out = v.get<double>();
  else
    bw::Log::Warn("ads settings: \"", key, "\" is not a number of 0 or more; keeping ", out);
}

void Text(const bw::Json& ads, const char* key, std::string& out) {
  if (!ads.contains(key)) return;
  if (ads[key].is_string())
    out = ads[key].get<std::string>();
  else
    bw::Log::Warn("ads settings: \"", key, "\" is not a text; keeping \"", out, "\"");
}

// Names are merged entry by entry: a format that is unknown or has no text is logged and skipped,
// and the loop goes on with the next one.
void Units(const bw::Json& ads, const char* key, std::array<std::array<std::string, 7>, 2>& out) {
  if (!ads.contains(key)) return;
  const bw::Json& table = ads[key];
  if (!table.is_object()) {
    bw::Log::Warn("ads settings: \"", key, "\" is not an object");
    return;
  }
  for (size_t n = 0; n < kNetworkKeys.size(); ++n) {
    if (!table.contains(kNetworkKeys[n])) continue;
    const bw::Json& units = table[kNetworkKeys[n]];
    if (!units.is_object()) continue;
    for (auto it = units.begin(); it != units.end(); ++it) {
      AdFormat format{};
      if (!bw::EnumFromName(it.key(), format) || !it->is_string()) {
        bw::Log::Warn("ads settings: \"", key, "/", kNetworkKeys[n], "/", it.key(),
                      "\" is not a format with a unit name");
        continue;
      }
      out[n][static_cast<int>(format)] = it->get<std::string>();
    }
  }
}

// Keeps a share within 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0.
double ClampShare(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

void ReadBehaviour(const bw::Json& simulated, const char* network, SimulatedNetworkBehaviour& out) {
  if (!simulated.contains(network) || !simulated[network].is_object()) return;
  const bw::Json& b = simulated[network];
  if (b.contains("fill")) {
    const bw::Json& fill = b["fill"];
    if (fill.is_number()) {
      // A single number applies to all seven formats, so 0.5 gives each of them a share of 0.5.
      out.fill.fill(ClampShare(fill.get<double>()));
    } else if (fill.is_object()) {
      // Formats that are not named keep their earlier share: {"Rewarded": 0} sets Rewarded to 0
      // and leaves Interstitial at its default of 1.
      for (auto it = fill.begin(); it != fill.end(); ++it) {
        AdFormat format{};
        if (bw::EnumFromName(it.key(), format) && it->is_number())
          out.fill[static_cast<int>(format)] = ClampShare(it->get<double>());
        else
          bw::Log::Warn("ads settings: fill \"", it.key(), "\" of ", network, " is not a format with a share");
      }
    } else {
      bw::Log::Warn("ads settings: fill of ", network, " is neither a share nor one per format");
    }
  }
  if (b.contains("loadSeconds") && b["loadSeconds"].is_number() && b["loadSeconds"].get<double>() >= 0)
    out.loadSeconds = b["loadSeconds"].get<double>();
  // An unknown word is logged and the failure mode stays as it was.
  if (b.contains("failure")) {
    std::string failure = b["failure"].is_string() ? b["failure"].get<std::string>() : "";
    if (failure == "none")
      out.failure = SimulatedNetworkBehaviour::Failure::None;
    else if (failure == "load")
      out.failure = SimulatedNetworkBehaviour::Failure::Load;
    else if (failure == "show")
      out.failure = SimulatedNetworkBehaviour::Failure::Show;
    else
      bw::Log::Warn("ads settings: failure of ", network, " must be \"none\", \"load\" or \"show\"");
  }
}

}  // namespace

// Settings that are not an object give the defaults with no unit names; nothing is thrown, so the
// game can start without them.
AdsDeployment AdsDeployment::FromJson(const bw::Json& ads) {
  AdsDeployment d;
  if (!ads.is_object()) {
    bw::Log::Warn("ads settings: no \"ads\" object; no advertising unit will load");
    return d;
  }
  Units(ads, "units", d.units);
  Units(ads, "testUnits", d.testUnits);
  Text(ads, "mediationSdkKey", d.mediationSdkKey);
  Text(ads, "testDeviceId", d.testDeviceId);
  Number(ads, "adPromptSeconds", d.adPromptSeconds);
  Number(ads, "nextAppOpenDelaySeconds", d.nextAppOpenDelaySeconds);
  Number(ads, "internetCheckSeconds", d.internetCheckSeconds);
  Number(ads, "networkStepSeconds", d.networkStepSeconds);
  Number(ads, "interstitialCloseSeconds", d.interstitialCloseSeconds);
  Number(ads, "rewardedSeconds", d.rewardedSeconds);
  Text(ads, "bannerPosition", d.bannerPosition);
  Text(ads, "bannerWidth", d.bannerWidth);
  Text(ads, "mrecPosition", d.mrecPosition);
  Text(ads, "privacyLink", d.privacyLink);
  if (ads.contains("privacyPages") && ads["privacyPages"].is_object()) {
    Text(ads["privacyPages"], "KV", d.privacyPageKV);
    Text(ads["privacyPages"], "WL", d.privacyPageWL);
  }
  Text(ads, "storePageFormat", d.storePageFormat);
  Text(ads, "applicationIdentifier", d.applicationIdentifier);
  Text(ads, "moreGames", d.moreGames);
  if (ads.contains("consentRequired") && ads["consentRequired"].is_boolean())
    d.consentRequired = ads["consentRequired"].get<bool>();
  // Each network reads its own entry into the slot with the same index, and one without an entry
  // keeps the default behaviour.
  if (ads.contains("simulated") && ads["simulated"].is_object())
    for (size_t n = 0; n < kNetworkKeys.size(); ++n) ReadBehaviour(ads["simulated"], kNetworkKeys[n], d.simulated[n]);
  return d;
}

AdsDeployment AdsDeployment::Read(bw::World& world) {
  AdsDeployment d = FromJson(bw::AppSettings::Value(world, "/ads"));
  // The shared addresses are used only where the advertising settings gave none, which is why this
  // step must follow FromJson.
  if (d.privacyPageWL.empty()) d.privacyPageWL = bw::AppSettings::Text(world, "/policyPages/privacy");
  if (d.privacyPageKV.empty()) d.privacyPageKV = bw::AppSettings::Text(world, "/policyPages/terms");
  return d;
}

}  // namespace game
