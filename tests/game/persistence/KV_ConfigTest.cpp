// The remote configuration against a real HTTP server on loopback: one attempt, one retry after a
// failure, the local copy "AdsNetworkData.json", the defaults, testing mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "LoopbackHttp.h"
#include "game/persistence/KV_ConfigManager.h"
#include "game/persistence/JsonHelper.h"
#include "game/persistence/KV_JSON_Controller.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/services/HttpService.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Preferences.h"

namespace game::KV {
namespace {

using bw::test::ReadText;
using bw::test::WriteText;

// Stands in for the splash pop-up: counts how often its flow is started.
class SplashProbe : public bw::Component {
  BW_COMPONENT(SplashProbe, bw::Component)
 public:
  int started = 0;
  // Read inside _Start, because a look after Settle would show only the final state and not
  // whether the keys were in place before the splash flow began.
  bool keyKnownAtStart = false;
  void _Start() {
    ++started;
    keyKnownAtStart = KV_ConfigManager::Instance->IsConfigAvailable(KV_ConfigKeys::ShowAd_LvlComplete);
  }
  BW_METHODS(_Start)
};

// One body covers several cases at once: fields left out (IsForFamily, disableAds and others), a
// field the record does not have, and a key named twice. 42 and true differ from the values in
// kDefaultsStored, so a case can tell which record it got.
constexpr const char* kAnswer =
    R"({"IsTestAds":true,"disableBanner":true,"bannerRefreshTime":42,"Unknown":[1,2],)"
    R"("kv_ConfigKeys":{"configKeys":["ShowAd_LvlComplete","ShowAd_LvlComplete","Extra"]}})";
// The same record as the controller writes it: declaration order, compact, unknown key gone.
constexpr const char* kAnswerStored =
    R"({"IsTestAds":true,"IsForFamily":false,"disableAds":false,"disableBanner":true,"useToolsound":false,)"
    R"("refreshBannerByKV":false,"bannerRefreshTime":42,)"
    R"("kv_ConfigKeys":{"configKeys":["ShowAd_LvlComplete","ShowAd_LvlComplete","Extra"]}})";
// Compared as whole text, so field order and spacing count. A new field or a changed default in
// KV_ConfigData has to be entered here and in kAnswerStored.
constexpr const char* kDefaultsStored =
    R"({"IsTestAds":false,"IsForFamily":false,"disableAds":false,"disableBanner":false,"useToolsound":false,)"
    R"("refreshBannerByKV":false,"bannerRefreshTime":20,"kv_ConfigKeys":{"configKeys":[]}})";

class KV_ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.valid());
    // The flag is static, so a value set by one case would still stand in the next.
    KV_JSON_Controller::IsDataFromServer = false;
    // A time-out a busy machine's loopback answers never reach; the test address differs.
    WriteSettings(20);
    bw::Log::ClearLines();
  }

  // A case that waits for time-outs shortens them, to stay fast.
  void WriteSettings(double timeoutSeconds) {
    // GitPath is asked in normal mode and LocalPath in testing mode. Separate paths on one server
    // let the hit counts show which was used.
    WriteText(assets / "config/settings.json", R"({"configTimeoutSeconds": )" + std::to_string(timeoutSeconds) + R"(,
        "AdIdsLinkHolder": {"GitPath": ")" + server.Url("/live.json") +
                                                   R"(", "LocalPath": ")" + server.Url("/test.json") +
                                                   R"("}})");
  }

  // Starts the configuration flow; configUrl replaces the settings' addresses when given.
  void Start(const std::string& configUrl = {}, bool testing = false) {
    // Without this, make_unique would build the new world while the old one still existed on the
    // same data folder. The folder outlives the world, so the local copy and the preferences carry
    // over from one Start to the next.
    world.reset();
    bw::WorldOptions options;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    if (!configUrl.empty()) options.settings["config-url"] = configUrl;
    world = std::make_unique<bw::World>(options);
    if (testing) world->preferences()->SetInt("AdsTestFile", 1);
    bw::GameObject* managerObject = world->CreateObject("KV_ConfigManager");
    manager = managerObject->AddComponent<KV_ConfigManager>();
    splash = managerObject->AddComponent<SplashProbe>();
    manager->_SplashPopup.Reset(splash);
    // No frame has run when Start returns, so a case can still change the controller's default
    // record or the preferences before it calls Settle.
    controller = world->CreateObject("KV_JSON_Controller")->AddComponent<KV_JSON_Controller>();
  }

  // Runs frames until the record is settled (each headless frame waits for its answers).
  void Settle() {
    // Stops at the first settled frame and gives up after 20. The ASSERT leaves only this helper,
    // so after a failure the case's own checks still run.
    for (int frame = 0; frame < 20 && !controller->IsSettled(); ++frame) world->Step(1.0f / 60);
    ASSERT_TRUE(controller->IsSettled());
  }

  std::string LocalCopy() const { return ReadText(data / "AdsNetworkData.json"); }

  // Members are destroyed in reverse order, so the world goes before the folders and the server it
  // works with.
  bw::test::LoopbackHttp server;
  bw::test::TempDir assets, data;
  std::unique_ptr<bw::World> world;
  // These three point to components of the current world. After world.reset() they must not be
  // used until Start has set them again.
  KV_ConfigManager* manager = nullptr;
  SplashProbe* splash = nullptr;
  KV_JSON_Controller* controller = nullptr;
};

TEST_F(KV_ConfigTest, AnswerIsSettledStoredAndItsKeysEnabledOnce) {
  server.Serve("/live.json", kAnswer);
  Start();
  Settle();
  EXPECT_EQ(server.Hits("/live.json"), 1);
  EXPECT_EQ(controller->apiSource, APISource::LiveServer);
  EXPECT_TRUE(KV_JSON_Controller::IsDataFromServer);
  EXPECT_TRUE(manager->kv_ConfigData.IsTestAds);
  EXPECT_EQ(manager->kv_ConfigData.bannerRefreshTime, 42);
  // The file holds the parsed record written out again, not the body received: left-out fields
  // appear with their defaults. The doubled key stays in the file's list, while the manager's
  // configKeys reduces the three names to two.
  EXPECT_EQ(LocalCopy(), kAnswerStored);
  EXPECT_EQ(manager->configKeys.size(), 2u) << "a key named twice is enabled once";
  EXPECT_TRUE(manager->IsConfigAvailable(KV_ConfigKeys::ShowAd_LvlComplete));
  EXPECT_FALSE(manager->IsConfigAvailable(KV_ConfigKeys::ShowAd_LvlFail));
  EXPECT_EQ(splash->started, 1);
  EXPECT_TRUE(splash->keyKnownAtStart) << "the splash flow starts with the keys in place";
}

TEST_F(KV_ConfigTest, ErrorStatusIsRetriedOnceAndTheSecondAnswerCounts) {
  int calls = 0;
  server.Route("/live.json", [&calls](const httplib::Request&, httplib::Response& res) {
    // The first request raises calls to 1 and gets the 500; the retry raises it to 2 and gets
    // kAnswer.
    if (++calls == 1) {
      // The body below would parse as a record, so the status alone must make the attempt fail.
      // Were it accepted, there would be one hit and a different local copy.
      res.status = 500;
      res.set_content(R"({"IsTestAds":false})", "application/json");  // a body, but an error status
      return;
    }
    res.set_content(kAnswer, "application/json");
  });
  Start();
  Settle();
  EXPECT_EQ(server.Hits("/live.json"), 2);
  EXPECT_EQ(controller->apiSource, APISource::LiveServer);
  EXPECT_EQ(controller->aPI_Variables.numOfFailedApiRequestRetries, 0);
  EXPECT_EQ(LocalCopy(), kAnswerStored);
}

TEST_F(KV_ConfigTest, BodyThatIsNotTheRecordIsNotRetriedAndTheLocalCopyIsUsed) {
  // 33 differs from the default 20, so finding it in the manager proves that the record came from
  // this file and not from the defaults.
  WriteText(data / "AdsNetworkData.json", R"({"IsTestAds":true,"bannerRefreshTime":33})");
  // Three ways to miss the record: no JSON at all, JSON that is not an object, and an object whose
  // known field has the wrong type.
  for (const char* body : {"<html>maintenance</html>", "[1,2,3]", R"({"bannerRefreshTime":"soon"})"}) {
    SCOPED_TRACE(body);
    server.Serve("/live.json", body);
    // The server lives through all the rounds and its count keeps growing, so each round compares
    // against the count before it.
    int before = server.Hits("/live.json");
    Start();
    Settle();
    EXPECT_EQ(server.Hits("/live.json") - before, 1) << "no retry for a body that is not the record";
    EXPECT_EQ(controller->apiSource, APISource::LocalMemory);
    EXPECT_FALSE(KV_JSON_Controller::IsDataFromServer);
    EXPECT_EQ(manager->kv_ConfigData.bannerRefreshTime, 33);
    EXPECT_FALSE(manager->kv_ConfigData.IsTestAds)
        << "outside testing mode the local copy never asks for test ads";
    EXPECT_EQ(LocalCopy(), R"({"IsTestAds":true,"bannerRefreshTime":33})") << "the copy is only read";
    EXPECT_TRUE(
        bw::Log::Contains("[KV] Got a Successful response from the API but still something went wrong"));
    world.reset();
  }
}

TEST_F(KV_ConfigTest, ServerThatNeverAnswersGetsTwoAttemptsThenTheDefaults) {
  server.Hang("/live.json");
  // Both attempts run into the time-out, so the waits add up to about 0.6 s instead of the 40 s
  // that SetUp's value would cost.
  WriteSettings(0.3);
  Start();
  Settle();
  EXPECT_EQ(server.Hits("/live.json"), 2);
  EXPECT_EQ(controller->apiSource, APISource::LocalMemory);
  EXPECT_EQ(splash->started, 1) << "the splash flow starts after the second failure, once";
  // No copy existed before this case, so the defaults are also written out as the new local copy.
  EXPECT_EQ(LocalCopy(), kDefaultsStored);
  EXPECT_TRUE(bw::Log::Contains("[KV] Wasn't able to complete the API request succesfuly, Start game."));
}

TEST_F(KV_ConfigTest, FirstStartOfflineCreatesTheLocalCopyFromTheConfiguredDefaults) {
  bw::test::ClosedPort offline;
  ASSERT_TRUE(offline.valid());
  Start(offline.Url("/config.json"));
  // Before the first frame: a default record of the scene's own.
  controller->jsonObject.bannerRefreshTime = 45;
  controller->jsonObject.useToolsound = true;
  Settle();
  EXPECT_EQ(controller->apiSource, APISource::LocalMemory);
  EXPECT_FALSE(manager->kv_ConfigData.IsTestAds);
  // 45 is neither the built-in 20 nor a value from the server, so it shows that the fallback is
  // the controller's own jsonObject. The same value must also reach the file.
  EXPECT_EQ(manager->kv_ConfigData.bannerRefreshTime, 45);
  auto stored = ParseRecord<KV_ConfigData>(LocalCopy());
  ASSERT_TRUE(stored.ok()) << LocalCopy();
  EXPECT_EQ(stored->bannerRefreshTime, 45);
  EXPECT_TRUE(stored->useToolsound);
  EXPECT_EQ(server.Hits("/live.json"), 0) << "the launch address replaced the settings' one";
}

// The shipped settings name no address: nothing is asked, the configuration settles in the first
// frame from the local copy (or the defaults when there is none), and that is logged once. A
// launch address still asks.
TEST_F(KV_ConfigTest, WithNoAddressNothingIsAskedAndTheLocalCopySettlesAtOnce) {
  WriteText(assets / "config/settings.json", R"({"AdIdsLinkHolder": {"GitPath": "", "LocalPath": ""}})");
  for (bool testing : {false, true}) {
    for (bool haveCopy : {false, true}) {
      // The count of log lines below is per round; without clearing, the second round would find
      // two.
      bw::Log::ClearLines();
      // The third round runs without a copy, but the second left one holding 42, which would be
      // read in place of the default 20.
      std::filesystem::remove(data / "AdsNetworkData.json");
      if (haveCopy) WriteText(data / "AdsNetworkData.json", kAnswerStored);
      Start({}, testing);
      // A single Step and not Settle, which allows up to 20 frames and would hide a late settling.
      world->Step(1.0f / 60);
      ASSERT_TRUE(controller->IsSettled()) << "settled in the first frame, not after a lookup";
      EXPECT_EQ(bw::HttpService::Of(*world).PendingCount(), 0u);
      EXPECT_EQ(controller->apiSource, APISource::LocalMemory);
      EXPECT_EQ(manager->kv_ConfigData.bannerRefreshTime, haveCopy ? 42 : 20);
      EXPECT_EQ(splash->started, 1);
      int said = 0;
      // Each matching line adds 1 to the sum. Log::Contains could not tell one line from several.
      for (const std::string& line : bw::Log::Lines()) said += line.find("no configuration address") != std::string::npos;
      EXPECT_EQ(said, 1) << "logged once";
      EXPECT_FALSE(bw::Log::Contains("request failed"));
      EXPECT_FALSE(bw::Log::Contains("Wasn't able to complete"));
    }
  }
  EXPECT_EQ(server.Hits("/live.json") + server.Hits("/test.json"), 0);
  // --config-url still asks.
  server.Serve("/launch.json", kAnswer);
  Start(server.Url("/launch.json"));
  // Start with testing false does not clear the preference, so it is removed here, before the
  // first frame runs.
  world->preferences()->DeleteKey("AdsTestFile");  // left by the testing rounds above
  Settle();
  EXPECT_EQ(server.Hits("/launch.json"), 1);
  EXPECT_EQ(controller->apiSource, APISource::LiveServer);
}

TEST_F(KV_ConfigTest, BodyOverTheLimitIsAFailureAndRetried) {
  // The body is a valid record with 1,126,400 bytes of padding, so only its size can make it fail.
  // Had it been accepted, bannerRefreshTime would be 1 and not 20.
  server.Serve("/live.json",
               std::string(R"({"bannerRefreshTime":1,"pad":")") + std::string(1100 * 1024, 'x') + "\"}");
  Start();
  Settle();
  // Two hits, unlike the single one for a body that is not the record: too large a body counts as
  // a failed request.
  EXPECT_EQ(server.Hits("/live.json"), 2);
  EXPECT_EQ(controller->apiSource, APISource::LocalMemory);
  EXPECT_EQ(manager->kv_ConfigData.bannerRefreshTime, 20);
}

TEST_F(KV_ConfigTest, LocalCopyThatHoldsNoRecordGivesTheDefaults) {
  bw::test::ClosedPort offline;
  struct Case {
    const char* content;
    bool keptAside;
  };
  // An empty file and an empty object give the defaults with nothing set aside. Text that breaks
  // off in the middle of a value, or JSON that is no object, is kept under the .corrupt name.
  for (Case c :
       {Case{"", false}, Case{"{}", false}, Case{R"({"IsTestAds":tr)", true}, Case{"\"text\"", true}}) {
    SCOPED_TRACE(c.content);
    WriteText(data / "AdsNetworkData.json", c.content);
    Start(offline.Url("/config.json"));
    Settle();
    EXPECT_EQ(ToJsonText(manager->kv_ConfigData), kDefaultsStored);
    EXPECT_EQ(bw::FileExists(data / "AdsNetworkData.json.corrupt"), c.keptAside);
    // The set-aside file must go before the next round, since one left by the third round would
    // satisfy the fourth by itself.
    world.reset();
    (void)bw::DeleteFile(data / "AdsNetworkData.json.corrupt");
  }
}

TEST_F(KV_ConfigTest, TestingModeAsksTheTestAddressAndKeepsWhatTheServiceSaid) {
  // disableAds is false by default, so true in the manager proves that this answer was read, and
  // IsTestAds false is then the service's own word.
  server.Serve("/test.json", R"({"IsTestAds":false,"disableAds":true})");
  Start({}, /*testing=*/true);
  Settle();
  EXPECT_TRUE(controller->isTesting);
  EXPECT_EQ(controller->Current_API_URL, API_URL::LocalServer_DontUse);
  EXPECT_EQ(server.Hits("/test.json"), 1);
  EXPECT_EQ(server.Hits("/live.json"), 0);
  EXPECT_EQ(controller->apiSource, APISource::LocalServer);
  EXPECT_FALSE(manager->kv_ConfigData.IsTestAds) << "the service's answer stands, also in testing mode";
  EXPECT_TRUE(manager->kv_ConfigData.disableAds);
}

TEST_F(KV_ConfigTest, TestingModeOfflineForcesTestAds) {
  // The 7 shows that the file was read, so a true IsTestAds can only have been set over the file's
  // false.
  WriteText(data / "AdsNetworkData.json", R"({"IsTestAds":false,"bannerRefreshTime":7})");
  // The 503 is served for both attempts, which uses up the one retry and leads to the local copy.
  server.Serve("/test.json", "", 503);
  Start({}, /*testing=*/true);
  Settle();
  EXPECT_EQ(server.Hits("/test.json"), 2);
  EXPECT_EQ(controller->apiSource, APISource::LocalMemory);
  EXPECT_TRUE(manager->kv_ConfigData.IsTestAds);
  EXPECT_EQ(manager->kv_ConfigData.bannerRefreshTime, 7);
}

TEST_F(KV_ConfigTest, CheckServerForLatestVersionHandsTheRecordToTheCaller) {
  server.Serve("/live.json", kAnswer);
  Start();
  Settle();
  // The outer optional tells whether the callback has run, the inner one whether it brought a
  // record. With a single optional, a failed check would look like one still waiting.
  std::optional<std::optional<KV_ConfigData>> got;
  controller->CheckServerForLatestVersion([&got](std::optional<KV_ConfigData> record) { got = record; });
  // The callback writes to got by reference, so got must stay alive while these frames run. The
  // loop ends with the answer or after 10 frames.
  for (int frame = 0; frame < 10 && !got; ++frame) world->Step(1.0f / 60);
  ASSERT_TRUE(got.has_value());
  ASSERT_TRUE(got->has_value());
  EXPECT_EQ((*got)->bannerRefreshTime, 42);
  EXPECT_EQ(splash->started, 1) << "a later check does not settle again";
}

}  // namespace
}  // namespace game::KV
