// The advertising settings: the deployment settings of the "ads" object (unit tables, the simulated
// networks' behaviour, mistyped values keeping their fallback), the remote advertising settings
// cached in "AdsSettings_Key", and the simulated network's load answers.
#include "AdsFixture.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/persistence/GamePrefs.h"

namespace game::test {
namespace {

// Checks three layers that feed the advertisement code. AdsDeployment turns a JSON object into
// unit names and network behaviour, replacing unusable values by fallbacks instead of failing.
// AdsRemoteSettings starts from the cached preference, takes over what a fetch returns and writes
// the result back to the cache. SimulatedAdNetwork must be initialised with unit names before it
// loads, and then answers loads from Tick using a clock and a random source that the test
// controls.
TEST(AdsDeploymentTest, ReadsUnitsBehavioursAndKeepsFallbacksForMistypedValues) {
  bw::Json ads = DefaultAdsSettings();
  // Fill as an object sets single formats: Rewarded becomes 0, Banner is out of range at 7, and
  // Interstitial is left out so that its default can be checked.
  ads["simulated"]["first"] = bw::Json::parse(R"({"fill": {"Rewarded": 0, "Banner": 7}, "loadSeconds": 4, "failure": "show"})");
  // Fill as one number covers all formats. The negative time and the unknown failure word are both
  // unusable and must fall back without spoiling the valid 0.25 beside them.
  ads["simulated"]["mediation"] = bw::Json::parse(R"({"fill": 0.25, "loadSeconds": -1, "failure": "sometimes"})");
  ads["adPromptSeconds"] = "two";
  // An unknown format name must be skipped without stopping the rest of the table from being read.
  ads["units"]["first"]["NoSuchFormat"] = "x";
  AdsDeployment d = AdsDeployment::FromJson(ads);
  EXPECT_EQ(d.Unit(AdNetworkKind::First, AdFormat::AppOpen, false), "f-appopen");
  EXPECT_EQ(d.Unit(AdNetworkKind::Mediation, AdFormat::MREC, false), "") << "the mediation network has no MREC";
  EXPECT_EQ(d.Unit(AdNetworkKind::First, AdFormat::Interstitial, true), "t-f-inter");
  const auto& first = d.Behaviour(AdNetworkKind::First);
  EXPECT_EQ(first.FillOf(AdFormat::Rewarded), 0);
  EXPECT_EQ(first.FillOf(AdFormat::Banner), 1) << "a share is clamped to 0..1";
  EXPECT_EQ(first.FillOf(AdFormat::Interstitial), 1);
  EXPECT_EQ(first.loadSeconds, 4);
  EXPECT_EQ(first.failure, SimulatedNetworkBehaviour::Failure::Show);
  const auto& mediation = d.Behaviour(AdNetworkKind::Mediation);
  EXPECT_EQ(mediation.FillOf(AdFormat::Rewarded), 0.25);
  EXPECT_EQ(mediation.loadSeconds, 1) << "a negative time keeps the fallback";
  EXPECT_EQ(mediation.failure, SimulatedNetworkBehaviour::Failure::None);
  EXPECT_EQ(d.adPromptSeconds, 2);
  EXPECT_EQ(d.privacyPageWL, "https://wl.invalid/privacy");
  // A null JSON value stands for an absent "ads" object; parsing it still gives a usable result.
  AdsDeployment none = AdsDeployment::FromJson(bw::Json());
  EXPECT_EQ(none.Unit(AdNetworkKind::First, AdFormat::Banner, false), "") << "no settings: no unit ever loads";
}

TEST(AdsDeploymentTest, TheShippedSettingsNameEveryUnitAndDelay) {
  // Reads the real settings file from the source tree, so an edit there that drops a unit or a
  // delay fails this test.
  auto text = bw::test::ReadText(std::filesystem::path(BW_SOURCE_DIR) / "assets/config/settings.json");
  bw::Json settings = bw::Json::parse(text);
  AdsDeployment d = AdsDeployment::FromJson(settings["ads"]);
  for (AdFormat f : {AdFormat::Banner, AdFormat::MREC, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
    EXPECT_FALSE(d.Unit(AdNetworkKind::First, f, false).empty()) << bw::EnumName(f);
  // A shorter list than for the first network: MREC and AppOpen are not demanded of the mediation
  // network.
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_FALSE(d.Unit(AdNetworkKind::Mediation, f, false).empty()) << bw::EnumName(f);
  EXPECT_FALSE(d.mediationSdkKey.empty());
  // Looks at the raw JSON and not at the parsed result, because FromJson would hide a missing or
  // mistyped number behind its fallback.
  for (const char* key : {"adPromptSeconds", "nextAppOpenDelaySeconds", "internetCheckSeconds", "networkStepSeconds",
                          "interstitialCloseSeconds", "rewardedSeconds"})
    EXPECT_TRUE(settings["ads"][key].is_number()) << key;
}

// Adds nothing to the scene fixture; it gives these tests their own suite name and a world, an
// assets folder and preferences to work with.
class AdsRemoteSettingsTest : public GameSceneTest {};

TEST_F(AdsRemoteSettingsTest, TheServicesAnswerIsCachedAndABrokenCacheGivesTheDefaults) {
  // Nothing has been cached yet, so these are the built-in defaults that the later steps are
  // compared with.
  AdsRemoteSettings defaults = AdsRemoteSettings::LoadCached();
  EXPECT_TRUE(defaults.ShowInternetPopup);
  EXPECT_FALSE(defaults.ShowMediationOn2GB);
  EXPECT_EQ(defaults.NextInterstitialDelay, 10);

  std::filesystem::create_directories(assets.path() / "config");
  bw::test::WriteText(assets.path() / "config/settings.json",
                      R"({"adsRemoteSettings": {"ShowMediationOn2GB": true, "NextInterstitialDelay": 25}})");
  AdsRemoteSettings fetched;
  // Fetch takes its answer from the settings file written above, lays it over the object's current
  // values and stores the whole in the cache.
  ASSERT_TRUE(fetched.Fetch(*world));
  EXPECT_TRUE(fetched.ShowInternetPopup) << "a key the answer leaves out keeps its value";
  EXPECT_EQ(fetched.NextInterstitialDelay, 25);
  // The text is compared as a whole, so the order of the keys and the absence of spaces count too.
  // The key the answer left out is written with its kept value.
  EXPECT_EQ(prefs::GetString("AdsSettings_Key"),
            R"({"ShowInternetPopup":true,"ShowMediationOn2GB":true,"NextInterstitialDelay":25})");
  AdsRemoteSettings cached = AdsRemoteSettings::LoadCached();
  EXPECT_TRUE(cached.ShowMediationOn2GB);
  EXPECT_EQ(cached.NextInterstitialDelay, 25);

  // Text that cannot be parsed must give the default of 10, not the 25 cached a moment ago and not
  // an exception.
  prefs::SetString("AdsSettings_Key", "{not json");
  EXPECT_EQ(AdsRemoteSettings::LoadCached().NextInterstitialDelay, 10);
}

TEST_F(AdsRemoteSettingsTest, WithoutAnAnswerTheCachedValuesStay) {
  prefs::SetString("AdsSettings_Key", R"({"ShowInternetPopup":false,"ShowMediationOn2GB":false,"NextInterstitialDelay":3})");
  AdsRemoteSettings settings = AdsRemoteSettings::LoadCached();
  // No settings file was written in this test, so there is no answer. Fetch reports that and must
  // leave the loaded values alone.
  EXPECT_FALSE(settings.Fetch(*world));
  EXPECT_FALSE(settings.ShowInternetPopup);
  EXPECT_EQ(settings.NextInterstitialDelay, 3);
}

TEST(SimulatedAdNetworkTest, LoadsAnswerAfterTheirTimeByFillAndFailure) {
  // The clock is a plain variable read through the lambda, so the test can stop exactly on the
  // moment a load falls due.
  double now = 0;
  // Random values handed out in turn. The first Rewarded load gets 0.3 and the second 0.9, so a
  // refused load must not take one, or the second would get 0.3 again and succeed.
  std::vector<double> draws = {0.3, 0.9};
  size_t next = 0;
  SimulatedNetworkBehaviour behaviour;
  behaviour.fill.fill(0.5);
  behaviour.loadSeconds = 2;
  SimulatedAdNetwork network(AdNetworkKind::First, behaviour, [&] { return now; },
                             [&] { return draws[next++ % draws.size()]; });
  std::vector<std::string> events;
  network.onLoaded = [&](AdFormat f) { events.push_back(std::string("loaded ") + std::string(bw::EnumName(f))); };
  network.onLoadFailed = [&](AdFormat f, const std::string& e) {
    events.push_back(std::string(bw::EnumName(f)) + ": " + e);
  };
  network.Load(AdFormat::Rewarded);
  EXPECT_FALSE(network.IsLoading(AdFormat::Rewarded)) << "nothing before Initialize";
  // One place per format, indexed by the enum value. Only Rewarded gets a name, which leaves
  // Interstitial without one.
  std::array<std::string, 7> units;
  units[static_cast<int>(AdFormat::Rewarded)] = "r";
  network.Initialize(units);
  network.Load(AdFormat::Rewarded);
  network.Load(AdFormat::Rewarded);
  EXPECT_EQ(network.LoadRequests(AdFormat::Rewarded), 1) << "one request at a time";
  network.Load(AdFormat::Interstitial);  // no unit name
  now = 1.9;
  network.Tick();
  // The load without a unit name has already failed before its 2 s are over, while the valid load
  // is still waiting.
  EXPECT_EQ(events, std::vector<std::string>{"Interstitial: no unit name for this format"});
  // Exactly the load time after the request, so the limit itself counts as due.
  now = 2.0;
  network.Tick();
  EXPECT_TRUE(network.IsLoaded(AdFormat::Rewarded)) << "0.3 < 0.5 fill";
  EXPECT_EQ(network.ShowFullScreen(AdFormat::Rewarded, [] {}, [] {}), SimulatedAdNetwork::ShowResult::Failed)
      << "no presenter to draw on";
  EXPECT_FALSE(network.IsLoaded(AdFormat::Rewarded)) << "a show uses the advertisement up";
  network.Load(AdFormat::Rewarded);
  // Requested again at 2.0 with a load time of 2, so it falls due at 4.0.
  now = 4.0;
  network.Tick();
  EXPECT_EQ(events.back(), "Rewarded: no fill") << "0.9 >= 0.5 fill";
}

}  // namespace
}  // namespace game::test
