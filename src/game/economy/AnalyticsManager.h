#pragma once
// AnalyticsManager: the one entry for analytics. A game event is a kind and an ordered list of
// texts, from the most general to the most specific; each service gets it in its own form:
//   metrics      event N (the kind's name, e.g. "GameDataV3"), parameters the nested JSON text:
//                ["complete"] -> "complete" (a JSON string); [a, b, c] -> {"a":{"b":"c"}}
//   design       the path N:e1:e2:...:en
//   app          the flat name N_e1_..._en (only while that client is ready), cut to its first
//                39 characters when longer than 40
// Texts that go into JSON are escaped as JSON, so a quote or a backslash in a name keeps the
// parameters valid; the design path and the flat name carry the texts unchanged.
//
// ReportCustomEvent returns at once: the event is formatted and sent in the next pass of the
// ThreadDispatcher (main thread). An empty list reports nothing. It may be called from any
// thread. The placement and revenue reports send at once; the network adapters call them from
// actions they enqueue on the dispatcher.
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/AnalyticsAdRecords.h"
#include "platform/scene/Reflection.h"

namespace game {

enum class AnalyticsType { Extras = 0, GameData = 1, GameDataV2 = 2, GameDataV3 = 3, GameDataV3_Section = 4 };

}  // namespace game

BW_ENUM(game::AnalyticsType, Extras, GameData, GameDataV2, GameDataV3, GameDataV3_Section)

namespace game {

class AnalyticsManager {
 public:
  // The placement of the advertisement requested last (written by the advertisement facade);
  // empty until then.
  static inline std::string PlacementName;

  static void ReportCustomEvent(AnalyticsType type, std::vector<std::string> data);
  // Metrics event "Placements" with {"<format>":"<PlacementName>"}. The network does not change it.
  static void ReportPlacementEvent(std::string_view network, AdFormat format);
  // Revenue of one paid impression of the first network and of the mediation network.
  static void ReportFirstNetworkRevenue(const AdValue& value, const AdImpressionData& data);
  static void ReportMediationNetworkRevenue(const MaxAdInfo& impression, AdFormat format);
  // "Waterfall" or "Bidding" for a known advertising source (any case), else the name in lower case.
  static std::string GetMaxNetworkType(std::string_view NetworkName);

  // The three texts of an event of family `family`.
  static void FormatEvents(std::string& apJson, std::string& gaEvent, std::string& fbEvent,
                           std::string_view family, const std::vector<std::string>& data);
  static std::string GetJsonFromParams(const std::vector<std::string>& data);
  static std::string GetTrimmedString_FB(const std::string& fbEvent);
  static bool IsNullOrEmpty(const std::vector<std::string>* data) { return !data || data->empty(); }

  // The labels of the two networks in revenue reports.
  static constexpr const char* kFirstNetworkPlatform = "AdMob";
  static constexpr const char* kFirstNetworkSource = "AdMob";
  static constexpr const char* kFirstNetworkFormatPrefix = "admob_";
  static constexpr const char* kFirstNetworkAttributionSource = "admob_sdk";
  static constexpr const char* kMediationPlatform = "AppLovin";
  static constexpr const char* kMediationFormatPrefix = "max_";
  static constexpr const char* kMediationAttributionSource = "applovin_max_sdk";
};

}  // namespace game
