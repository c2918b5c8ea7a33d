// Analytics events as each service receives them, the revenue and placement reports, and the
// main-thread dispatcher they go through.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../support/TempDir.h"
#include "game/economy/AnalyticsClients.h"
#include "game/economy/AnalyticsManager.h"
#include "game/economy/ThreadDispatcher.h"
#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"

namespace game {
namespace {

using bw::Json;

// The queue, the log, the placement name and the app client's readiness are static and outlive a
// test, so the fixture resets them before it builds a fresh world.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThreadDispatcher::ClearQueue();
    AnalyticsLog::Clear();
    AppServicesClient::SetReady(true);
    AnalyticsManager::PlacementName.clear();
    bw::WorldOptions options;
    options.dataDir = data.path();
    world = std::make_unique<bw::World>(options);
    // The dispatcher is a component inside the world, so this has to come after the world exists.
    ThreadDispatcher::Initialize();
  }
  void TearDown() override { world.reset(); }

  // Events queued by ReportCustomEvent reach the log during this step, so tests call it between
  // reporting and reading.
  void Frame() { world->Step(1.0f / 60); }
  // The lines one service received, parsed.
  std::vector<Json> Of(const std::string& service) const {
    std::vector<Json> out;
    for (const auto& line : AnalyticsLog::Lines()) {
      Json j = Json::parse(line);
      if (j["service"] == service) out.push_back(j);
    }
    return out;
  }

  // Declared before the world so that it is destroyed after it; the world uses this folder as its
  // data folder.
  bw::test::TempDir data;
  std::unique_ptr<bw::World> world;
};

// One list of texts takes three shapes. Metrics gets JSON in which each text is the key of the
// next and the last is the value, or a bare quoted string when there is one text. Design gets the
// event name and texts joined by colons, and app gets them joined by underscores.
TEST_F(AnalyticsTest, EachServiceGetsTheEventInItsOwnForm) {
  struct Case {
    std::vector<std::string> texts;
    const char* parameters;
    const char* path;
    const char* flat;
  };
  for (const Case& c : {Case{{"complete"}, R"("complete")", "GameDataV3:complete", "GameDataV3_complete"},
                        Case{{"Level_3", "paint", "start"},
                             R"({"Level_3":{"paint":"start"}})",
                             "GameDataV3:Level_3:paint:start",
                             "GameDataV3_Level_3_paint_start"}}) {
    // Lines from the previous case would break the expected count of one per service.
    AnalyticsLog::Clear();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3, c.texts);
    EXPECT_TRUE(AnalyticsLog::Lines().empty()) << "sent in the dispatcher's pass, not at once";
    Frame();
    auto metrics = Of("metrics"), design = Of("design"), app = Of("app");
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_EQ(metrics[0]["event"], "GameDataV3");
    EXPECT_EQ(metrics[0]["parameters"], c.parameters);
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["event"], c.path);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0]["event"], c.flat);
  }
}

TEST_F(AnalyticsTest, TextsAreEscapedInJsonAndUnchangedInPaths) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3,
                                      {"EyeSelectionsData", "Glam \"Night\" \\ 1"});
  Frame();
  auto metrics = Of("metrics");
  ASSERT_EQ(metrics.size(), 1u);
  // The parameters field is itself a string of JSON, so it is parsed a second time. Comparing the
  // parsed value shows that the quotes and the backslash survive the round trip.
  Json parameters = Json::parse(metrics[0]["parameters"].get<std::string>());
  EXPECT_EQ(parameters["EyeSelectionsData"], "Glam \"Night\" \\ 1");
  EXPECT_EQ(Of("design")[0]["event"], "GameDataV3:EyeSelectionsData:Glam \"Night\" \\ 1");
  EXPECT_EQ(AnalyticsManager::GetJsonFromParams({"a\"b", "c"}), R"({"a\"b":"c"})");
}

TEST_F(AnalyticsTest, FlatNamesOverFortyCharactersAreCutToThirtyNine) {
  // The prefix is 11 characters, and 29 more make exactly 40, the longest name that passes
  // unchanged.
  std::string forty = "GameDataV3_" + std::string(29, 'a');
  ASSERT_EQ(forty.size(), 40u);
  EXPECT_EQ(AnalyticsManager::GetTrimmedString_FB(forty), forty);
  // One character over the limit drops two, not one: 41 characters become 39.
  EXPECT_EQ(AnalyticsManager::GetTrimmedString_FB(forty + "b"), forty.substr(0, 39));
  // Characters, not bytes: 41 two-byte characters keep 39 whole ones.
  std::string accents;
  // Each of these characters is two bytes in UTF-8, so 41 of them take 82 bytes and the 39 kept
  // take 78. Cutting by bytes at 39 would split a character in half.
  for (int i = 0; i < 41; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(AnalyticsManager::GetTrimmedString_FB(accents), accents.substr(0, 78));

  // The same cut applies on the way to the app service: event name, underscore and 40 letters are
  // well over the limit.
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3_Section, {std::string(40, 'x')});
  Frame();
  EXPECT_EQ(Of("app")[0]["event"].get<std::string>().size(), 39u);
}

// Readiness is looked at for the app service alone, so a client that is still starting does not
// hold back metrics or design.
TEST_F(AnalyticsTest, BeforeTheAppClientIsReadyTheOtherServicesStillReceive) {
  AppServicesClient::SetReady(false);
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Ram", "4GB"});
  Frame();
  EXPECT_EQ(Of("metrics").size(), 1u);
  EXPECT_EQ(Of("design")[0]["event"], "Extras:Ram:4GB");
  EXPECT_TRUE(Of("app").empty());
  AppServicesClient::Start();
  // Start has made the client ready by the time it returns; no frame is needed in between.
  EXPECT_TRUE(AppServicesClient::IsReady());
}

TEST_F(AnalyticsTest, EmptyListsReportNothing) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3, {});
  // The check comes before the frame to show that an empty list is dropped when reported, not
  // queued and then skipped.
  EXPECT_TRUE(ThreadDispatcher::adEventsQueueEmpty());
  Frame();
  EXPECT_TRUE(AnalyticsLog::Lines().empty());
}

TEST_F(AnalyticsTest, LinesAreAppendedToTheDataFolder) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3, {"newUser"});
  // The line break inside this text has to be written escaped. A raw one would split a JSON line
  // in two, failing both the parse and the count of six.
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3, {"a\nb"});
  Frame();
  std::string file = bw::test::ReadText(data / AnalyticsLog::kFileName);
  size_t lines = 0;
  size_t start = 0;
  // Walks the file from newline to newline. A last line without its newline would not be counted
  // and would leave start short of the file's size.
  for (size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
    EXPECT_TRUE(Json::accept(file.substr(start, end - start))) << file.substr(start, end - start);
  EXPECT_EQ(lines, 6u) << "three services, two events, one line each";
  EXPECT_EQ(start, file.size()) << "every line ends with a newline";
}

// No frame is stepped here: the placement report is in the log as soon as the call returns, unlike
// the custom events.
TEST_F(AnalyticsTest, PlacementEventNamesTheFormatAndThePlacement) {
  AnalyticsManager::ReportPlacementEvent("any network", AdFormat::Interstitial);
  AnalyticsManager::PlacementName = "step_Eyes";
  AnalyticsManager::ReportPlacementEvent("other", AdFormat::Rewarded);
  auto metrics = Of("metrics");
  ASSERT_EQ(metrics.size(), 2u);
  EXPECT_EQ(metrics[0]["event"], "Placements");
  // SetUp cleared the placement name, so the first report carries an empty text instead of leaving
  // the value out.
  EXPECT_EQ(metrics[0]["parameters"], R"({"Interstitial":""})");
  // The network passed as the first argument does not appear in the parameters; the format is the
  // key and the current placement the value.
  EXPECT_EQ(metrics[1]["parameters"], R"({"Rewarded":"step_Eyes"})");
}

TEST_F(AnalyticsTest, FirstNetworkRevenue) {
  AnalyticsManager::PlacementName = "Level_Complete_Lose_It";
  // The amount is in millionths of the currency unit, so 1234 means 0.001234. The number beside
  // the unit id ends up in brackets in the unit's name, as in Banner(0).
  AnalyticsManager::ReportFirstNetworkRevenue({1234, "EUR"}, {0, "ca-unit-1", AdFormat::Banner});
  AnalyticsManager::ReportFirstNetworkRevenue({1234, "EUR"}, {2, "ca-unit-2", AdFormat::Interstitial});
  auto app = Of("app");
  ASSERT_EQ(app.size(), 2u);
  EXPECT_EQ(app[0]["event"], "ad_impression");
  const Json& banner = app[0]["parameters"];
  std::vector<std::string> keys;
  // The keys are compared as a list, so their order counts as well as their names.
  for (auto it = banner.begin(); it != banner.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                            "currency", "no_placement"}));
  EXPECT_EQ(banner["ad_unit_name"], "Banner(0)_ca-unit-1");
  EXPECT_EQ(banner["ad_format"], "admob_Banner");
  // The division is done in float and then widened, and the expected value repeats those steps. A
  // plain double 0.001234 would differ in the last digits and fail this exact comparison.
  EXPECT_EQ(banner["value"].get<double>(), static_cast<double>(1234.0f / 1000000.0f));
  EXPECT_EQ(banner["currency"], "EUR");
  // A banner reports no placement even though PlacementName is set; the interstitial below carries
  // it in lower case.
  EXPECT_EQ(banner["no_placement"], "nothing");
  EXPECT_EQ(app[1]["parameters"]["ad_placement"], "level_complete_lose_it");
  auto attribution = Of("attribution");
  ASSERT_EQ(attribution.size(), 2u);
  EXPECT_EQ(attribution[0]["source"], "admob_sdk");
  EXPECT_EQ(attribution[0]["currency"], "USD") << "always dollars, whatever the network reported";

  AppServicesClient::SetReady(false);
  AnalyticsManager::ReportFirstNetworkRevenue({1, "USD"}, {0, "u", AdFormat::Banner});
  EXPECT_EQ(Of("app").size(), 2u);
  EXPECT_EQ(Of("attribution").size(), 3u) << "attribution does not wait for the app client";
}

TEST_F(AnalyticsTest, MediationNetworkRevenue) {
  AnalyticsManager::PlacementName = "Get3X_Cash";
  AnalyticsManager::ReportMediationNetworkRevenue({"unit-7", "Unity Ads", 0.0042, "Main"},
                                                  AdFormat::Rewarded);
  Json p = Of("app")[0]["parameters"];
  EXPECT_EQ(p["ad_platform"], "AppLovin");
  EXPECT_EQ(p["ad_source"], "Unity Ads");
  // The name joins the format, the network type, the text Main from the report and the unit id
  // with underscores, while attribution below gets just the format and the unit.
  EXPECT_EQ(p["ad_unit_name"], "Rewarded_Bidding_Main_unit-7");
  EXPECT_EQ(p["ad_format"], "max_Rewarded");
  // This amount is already in whole currency units and stays a double all the way, so it is
  // compared exactly.
  EXPECT_EQ(p["value"].get<double>(), 0.0042);
  EXPECT_EQ(p["currency"], "USD");
  EXPECT_EQ(p["ad_placement"], "get3x_cash");
  Json a = Of("attribution")[0];
  EXPECT_EQ(a["source"], "applovin_max_sdk");
  EXPECT_EQ(a["network"], "Unity Ads");
  EXPECT_EQ(a["unit"], "Rewarded_unit-7");
}

TEST_F(AnalyticsTest, NetworkTypesMatchWhateverTheCase) {
  EXPECT_EQ(AnalyticsManager::GetMaxNetworkType("AdMob"), "Waterfall");
  EXPECT_EQ(AnalyticsManager::GetMaxNetworkType("APPLOVIN"), "Bidding");
  // A network that is not in the table is not an error: its own name comes back in lower case.
  EXPECT_EQ(AnalyticsManager::GetMaxNetworkType("Some New Network"), "some new network");
}

TEST_F(AnalyticsTest, DispatcherRunsEverythingOnTheMainThreadAndSurvivesAThrowingAction) {
  std::vector<std::string> order;
  // Named strings: g++ 12 warns falsely about copying a literal this long inside nested lambdas.
  const std::string queued = "queued by an action";
  // Reporting from another thread only adds to the queue. The join makes sure the event is in it
  // before the actions below, which the order of the design lines relies on.
  std::thread other([] { AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"from", "thread"}); });
  other.join();
  ThreadDispatcher::Enqueue([&order, &queued] {
    order.push_back("first");
    // An action may enqueue while the queue is being worked through. The new one goes to the back,
    // behind the actions already waiting, and still runs within the same frame.
    ThreadDispatcher::Enqueue([&order, &queued] { order.push_back(queued); });
  });
  // The exception must be caught per action; otherwise the actions behind it would be lost and the
  // frame would fail.
  ThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
  ThreadDispatcher::Enqueue([&order] { order.push_back("after the throw"); });
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "after the throw", "queued by an action"}));
#ifdef NDEBUG
  // With NDEBUG defined the caught exception becomes an error line for the design service, written
  // after the thread's event and so last. Without it the message goes to the log.
  EXPECT_EQ(Of("design").back()["error"], "Dispatcher : boom");
#else
  EXPECT_TRUE(bw::Log::Contains("Dispatcher : boom"));
#endif
  EXPECT_EQ(Of("design").front()["event"], "Extras:from:thread");
  EXPECT_TRUE(ThreadDispatcher::adEventsQueueEmpty());
}

TEST_F(AnalyticsTest, EventsWaitForTheDispatcher) {
  // Destroying the world takes the dispatcher with it and clears the flag, but the static queue
  // stays.
  world.reset();
  EXPECT_FALSE(ThreadDispatcher::isInitialized);
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3, {"early"});
  bw::WorldOptions options;
  options.dataDir = data.path();
  world = std::make_unique<bw::World>(options);
  Frame();
  // A world without a dispatcher steps without touching the queue, so the early event is neither
  // sent nor lost.
  EXPECT_TRUE(AnalyticsLog::Lines().empty());
  ThreadDispatcher::Initialize();
  ThreadDispatcher::Initialize();  // once
  EXPECT_EQ(world->FindObjectsOfType<ThreadDispatcher>().size(), 1u);
  Frame();
  // The event reported before the second world existed is delivered once a dispatcher runs there.
  EXPECT_EQ(Of("design")[0]["event"], "GameDataV3:early");
}

}  // namespace
}  // namespace game
