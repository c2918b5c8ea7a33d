/*
 * Requests the configuration record over HTTP when the component starts, falls back to the local
 * copy or the defaults, and hands the outcome to the configuration manager. Start chooses the
 * addresses and the mode, Initialize_KV_API launches the GetRequest routine, and the routine's
 * callback settles jsonObject. The retry count, the timeout and the last body live in
 * aPI_Variables, which every request of this controller shares.
 */
#include "game/persistence/KV_JSON_Controller.h"

#include <algorithm>
#include <memory>

#include "game/persistence/KV.FileHandler.h"
#include "game/persistence/JsonHelper.h"
#include "game/persistence/KV_ConfigManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/services/AppSettings.h"
#include "platform/services/HttpService.h"
#include "platform/storage/Preferences.h"

BW_REGISTER_COMPONENT(game::KV::KV_JSON_Controller)

namespace game::KV {

namespace {
constexpr double kDefaultTimeoutSeconds = 5;
constexpr double kDefaultMaxBodyBytes = 1 << 20;

std::string SourceName(APISource source) { return std::string(bw::EnumName(source)); }
}  // namespace

void KV_JSON_Controller::Awake() { Instance = this; }

void KV_JSON_Controller::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // requests_ holds just the ids still waiting for an answer, since GetRequest removes each one
  // when its answer arrives.
  if (auto* http = world().GetSystem<bw::HttpService>())
    for (auto id : requests_) http->Cancel(id);
  requests_.clear();
}

double KV_JSON_Controller::TimeoutSetting() const {
  double seconds = bw::AppSettings::Number(world(), "/configTimeoutSeconds", kDefaultTimeoutSeconds);
  // Zero or a negative setting gives 5 seconds, so a request is not started with no time to
  // finish.
  return seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

void KV_JSON_Controller::Start() {
  // Must come before the request: settling overwrites jsonObject, and ReadDataFromLocalMemory
  // needs the initial values to fall back on.
  defaults_ = jsonObject;
  // The address holder of the deployment; a launch setting replaces both addresses.
  GitPath = bw::AppSettings::Text(world(), "/AdIdsLinkHolder/GitPath");
  LocalServerPath = bw::AppSettings::Text(world(), "/AdIdsLinkHolder/LocalPath");
  if (std::string url = world().options().Setting("config-url"); !url.empty()) {
    GitPath = url;
    LocalServerPath = url;
  }
  aPI_Variables.appVersion = "1.0";
  aPI_Variables.package = "com.blushwork.game";
  aPI_Variables.deviceModel = world().options().headless ? "headless" : "desktop";
  aPI_Variables.timeout = static_cast<float>(TimeoutSetting());

  bw::Preferences* prefs = world().preferences();
  // A nonzero "AdsTestFile" selects the local server address; a world without preferences uses the
  // live one.
  if (prefs && prefs->GetInt("AdsTestFile", 0) != 0) {
    isTesting = true;
    apiSource = APISource::LocalServer;
    Current_API_URL = API_URL::LocalServer_DontUse;
  } else {
    isTesting = false;
    Current_API_URL = API_URL::KV_WhenLive;
  }
  Initialize_KV_API();
}

void KV_JSON_Controller::Initialize_KV_API() {
  const auto& folder = world().dataDir();
  // Without a data folder FilePath stays empty, which turns off both reading and writing of the
  // local copy.
  FilePath = folder.empty() ? std::string() : (folder / (FileName + ".json")).string();
  aPI_Variables.apiUrl = Current_API_URL == API_URL::LocalServer_DontUse ? LocalServerPath : GitPath;
  StartRoutine(GetRequest(
      [this](std::optional<KV_ConfigData> record) { ServerSideCallbackReceiver(std::move(record)); }));
}

// Gives the result to the caller's callback alone: jsonObject and the local copy stay as they are,
// though apiText and the retry count are still updated.
void KV_JSON_Controller::CheckServerForLatestVersion(RecordCallback callback) {
  StartRoutine(GetRequest(std::move(callback)));
}

// Each way out calls the callback once, with a record or with none. With the count at 0, a first
// failure sets it to 1 and loops; a second failure sets it back to 0 and reports none, so the next
// request again has its one retry.
bw::Routine KV_JSON_Controller::GetRequest(RecordCallback callback) {
  // A failed attempt is tried once more, at once; a loop rather than a routine that starts itself.
  for (;;) {
    Current_URL = Current_API_URL == API_URL::LocalServer_DontUse ? LocalServerPath : GitPath;
    if (Current_URL.empty()) {
      // Nothing to ask: settle from the local copy or the defaults now, not after a failed lookup.
      bw::Log::Info("[KV] no configuration address is set; using the local copy or the defaults");
      aPI_Variables.numOfFailedApiRequestRetries = 0;
      callback(std::nullopt);
      co_return;
    }

    // Shared with the response handler, so the handler has somewhere to write even if this routine
    // is already gone.
    auto answer = std::make_shared<std::optional<bw::HttpResponse>>();
    bw::HttpLimits limits;
    limits.timeoutSeconds = aPI_Variables.timeout > 0 ? aPI_Variables.timeout : kDefaultTimeoutSeconds;
    // The lower bound of 1 keeps a zero or negative setting from reaching the unsigned cast, where
    // a negative number has no valid result.
    limits.maxBodyBytes = static_cast<std::size_t>(
        std::max(1.0, bw::AppSettings::Number(world(), "/configMaxBodyBytes", kDefaultMaxBodyBytes)));
    auto id = bw::HttpService::Of(world()).Get(
        Current_URL, limits, [answer](bw::HttpResponse response) { *answer = std::move(response); });
    requests_.push_back(id);
    // Named first: GCC 12 destroys a capturing lambda made inside a co_await expression twice.
    std::function<bool()> arrived = [answer] { return answer->has_value(); };
    co_await bw::Until(arrived);
    std::erase(requests_, id);
    const bw::HttpResponse& response = **answer;

    // Any answer below 400 is an answer; its body decides whether it is a record.
    bool answered = response.ok || (response.error == bw::HttpError::Status && response.status < 400);
    // A 304 reported as a Status error counts as answered: if its body does not parse, the
    // callback gets none and there is no retry. A timeout goes on to the retry below.
    if (answered) {
      aPI_Variables.apiText = std::string(response.Text());
      aPI_Variables.numOfFailedApiRequestRetries = 0;
      auto parsed = ParseRecord<KV_ConfigData>(aPI_Variables.apiText);
      if (parsed) {
        callback(std::move(parsed).value());
      } else {
        bw::Log::Warn("[KV] Got a Successful response from the API but still something went wrong - ",
                      parsed.message());
        callback(std::nullopt);
      }
      co_return;
    }
    if (aPI_Variables.numOfFailedApiRequestRetries <= 0) {
      bw::Log::Info("[KV] request failed, trying once more: ", response.errorText);
      aPI_Variables.timeout = static_cast<float>(TimeoutSetting());
      aPI_Variables.numOfFailedApiRequestRetries = 1;
      continue;
    }
    bw::Log::Warn("[KV] Wasn't able to complete the API request succesfuly, Start game. (",
                  response.errorText, ")");
    aPI_Variables.numOfFailedApiRequestRetries = 0;
    callback(std::nullopt);
    co_return;
  }
}

void KV_JSON_Controller::ServerSideCallbackReceiver(std::optional<KV_ConfigData> record) {
  if (record) {
    IsDataFromServer = true;
    apiSource = isTesting ? APISource::LocalServer : APISource::LiveServer;
    auto again = ParseRecord<KV_ConfigData>(aPI_Variables.apiText);
    jsonObject = again ? std::move(again).value() : *record;
    UpdateDataToLocalMemory();
  } else {
    IsDataFromServer = false;
    apiSource = APISource::LocalMemory;
    jsonObject = ReadDataFromLocalMemory();
    // Set after the read, so the flag follows the address in use and overrides whatever the local
    // copy held.
    jsonObject.IsTestAds = Current_API_URL == API_URL::LocalServer_DontUse;
  }
  settled_ = true;
  bw::Log::Info("[KV] configuration settled from ", SourceName(apiSource), ": ", ToJsonText(jsonObject));
  // Initialize copies jsonObject from this controller's Instance, so the record has to be complete
  // before this call.
  if (KV_ConfigManager::Instance)
    KV_ConfigManager::Instance->Initialize();
  else
    bw::Log::Warn("[KV] no KV_ConfigManager to take the configuration");
}

// Fills jsonObject as well as returning it. When no file exists the defaults are written, so the
// next start finds a copy; a file without a usable record gives the defaults and is not rewritten
// here.
KV_ConfigData KV_JSON_Controller::ReadDataFromLocalMemory() {
  if (FilePath.empty()) {
    jsonObject = defaults_;
    return jsonObject;
  }
  if (FileHandler::IsFileExist(FilePath)) {
    // Empty, "{}" or broken: the defaults (a broken copy has been kept aside by the file layer).
    auto stored = FileHandler::ReadFromJSON<KV_ConfigData>(FilePath);
    jsonObject = stored ? std::move(*stored) : defaults_;
    if (!stored) bw::Log::Warn("[KV] the local copy holds no record; using the defaults");
  } else {
    jsonObject = defaults_;
    if (auto s = FileHandler::SaveToJSON(jsonObject, FilePath); !s)
      bw::Log::Warn("[KV] local copy not written: ", s.message());
  }
  return jsonObject;
}

void KV_JSON_Controller::UpdateDataToLocalMemory() {
  if (FilePath.empty()) return;
  // A failed write is only logged; the record in memory is still the one passed to the manager.
  if (auto s = FileHandler::SaveToJSON(jsonObject, FilePath); !s)
    bw::Log::Warn("[KV] local copy not written: ", s.message());
}

}  // namespace game::KV
