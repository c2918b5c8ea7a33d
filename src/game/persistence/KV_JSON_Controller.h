#pragma once
// KV::KV_JSON_Controller: fetches the remote configuration record once per start and settles it.
//
// When it starts: the live and test addresses come from the settings ("AdIdsLinkHolder" in
// assets/config/settings.json: "GitPath" and "LocalPath"; --config-url replaces both), testing
// mode from the preference "AdsTestFile" (not 0: ask the test address). With no address to ask
// (the shipped settings name none) there is no request: it settles from the local copy at once,
// logged once. Otherwise one GET with the
// time-out "configTimeoutSeconds" (5 s) and a body limit "configMaxBodyBytes" (1 MiB):
//   - an answer with a status below 400 whose body is the record: settled from the service, and
//     the local copy "AdsNetworkData.json" in the data folder is replaced by it;
//   - an answer whose body is not the record: no retry, the local copy is used;
//   - no answer (no connection, time-out, HTTP error status, a body over the limit): one
//     immediate retry, then the local copy.
// The local copy: when it does not exist, the default record (jsonObject as configured) is
// written as the new copy and used; when it is empty, "{}" or broken, the defaults are used
// (a broken copy is kept aside as ".corrupt"). Settled from the local copy, IsTestAds is forced
// to the testing mode. Either way KV_ConfigManager::Instance->Initialize() follows, once.
// Log lines begin with "[KV]". Certificates are always checked (HttpClient).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/KV_ConfigData.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"
#include "platform/time/Routine.h"

namespace game::KV {

class KV_JSON_Controller : public bw::Component {
  BW_COMPONENT_NAMED(KV_JSON_Controller, bw::Component, "KV.KV_JSON_Controller")
 public:
  using RecordCallback = std::function<void(std::optional<KV_ConfigData>)>;

  static inline KV_JSON_Controller* Instance = nullptr;
  static inline bool IsDataFromServer = false;
  static inline const std::string FileName = "AdsNetworkData";
  static inline const std::string localFolderPath_EDITOR_Testing = "Assets/Lumenfold/KVIdsFile/";

  API_URL Current_API_URL = API_URL::KV_WhenLive;
  APISource apiSource = APISource::LocalMemory;
  bool isTesting = false;
  std::string GitPath;
  std::string LocalServerPath;
  KV_ConfigData jsonObject;  // the configured default record until a record is settled
  std::string FilePath;
  std::string Current_URL;
  API_Variables aPI_Variables;
  BW_FIELDS(jsonObject)

  // Runs the request routine once more; the callback gets the parsed record or none.
  void CheckServerForLatestVersion(RecordCallback callback);
  // The local copy, or the defaults (see above); the result is also jsonObject.
  KV_ConfigData ReadDataFromLocalMemory();
  void UpdateDataToLocalMemory();
  void ServerSideCallbackReceiver(std::optional<KV_ConfigData> record);

  // True once ServerSideCallbackReceiver has run.
  bool IsSettled() const { return settled_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize_KV_API();
  bw::Routine GetRequest(RecordCallback callback);
  double TimeoutSetting() const;

  KV_ConfigData defaults_;
  std::vector<bw::HttpRequestId> requests_;  // in flight, cancelled if this component goes
  bool settled_ = false;
};

}  // namespace game::KV
