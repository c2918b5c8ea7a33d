#pragma once
// The remote configuration record, as the configuration service sends it and as the local copy
// "AdsNetworkData.json" keeps it (compact JSON, keys in this order):
//   {"IsTestAds":false,"IsForFamily":false,"disableAds":false,"disableBanner":false,
//    "useToolsound":false,"refreshBannerByKV":false,"bannerRefreshTime":20,
//    "kv_ConfigKeys":{"configKeys":["ShowAd_LvlComplete"]}}
// Read and written through JsonHelper.h: missing keys keep these defaults, unknown keys are ignored.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"

namespace game::KV {

// Which address the controller asks.
enum class API_URL { KV_WhenLive = 0, LocalServer_DontUse = 1 };
// Where the settled record came from.
enum class APISource { LocalMemory = 0, LocalServer = 1, LiveServer = 2 };

struct KV_ConfigKeys {
  static inline const std::string ShowAd_LvlComplete = "ShowAd_LvlComplete";
  static inline const std::string ShowAd_LvlFail = "ShowAd_LvlFail";

  std::vector<std::string> configKeys;
  BW_RECORD_FIELDS(configKeys)
};

struct KV_ConfigData {
  bool IsTestAds = false;
  bool IsForFamily = false;
  bool disableAds = false;
  bool disableBanner = false;
  bool useToolsound = false;
  bool refreshBannerByKV = false;
  int bannerRefreshTime = 20;  // seconds
  KV_ConfigKeys kv_ConfigKeys;
  BW_RECORD_FIELDS(IsTestAds, IsForFamily, disableAds, disableBanner, useToolsound, refreshBannerByKV,
                   bannerRefreshTime, kv_ConfigKeys)
};

// Request state of the controller. None of it is sent with the request.
struct API_Variables {
  std::string idfv;
  std::string appVersion;
  std::string package;
  std::string idfa;
  std::string deviceModel;
  std::string generation;
  int numOfFailedApiRequestRetries = 0;  // 0 or 1
  float timeout = 5;                     // seconds a request may take
  std::string apiUrl;                    // the address chosen at start
  std::string apiText;                   // the last response body
  BW_RECORD_FIELDS(idfv, appVersion, package, idfa, deviceModel, generation, numOfFailedApiRequestRetries,
                   timeout, apiUrl, apiText)
};

}  // namespace game::KV

BW_ENUM(game::KV::API_URL, KV_WhenLive, LocalServer_DontUse)
BW_ENUM(game::KV::APISource, LocalMemory, LocalServer, LiveServer)
