/*
 * Shapes game events and advertising reports into the forms the analytics clients take. A custom
 * event is queued on the dispatcher, and the queued action builds three texts from one list and
 * sends them to the metrics, design and app clients. Placement and revenue reports skip the queue
 * and send within the call, reading the shared PlacementName at that moment. A revenue report goes
 * to the app client if that is ready, and to the attribution client in either case.
 */
#include "game/economy/AnalyticsManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/economy/AnalyticsClients.h"
#include "game/economy/ThreadDispatcher.h"
#include "platform/scene/Json.h"

namespace game {

namespace {

// Sources served by a waterfall, and sources that bid, as the mediation network names them.
constexpr std::array<std::string_view, 6> kWaterfallSources = {
    "admob", "google ad manager", "chartboost", "inmobi", "tapjoy", "yandex"};
// Entries in both lists must be in lower case, because the name is lowered before it is compared
// with them.
constexpr std::array<std::string_view, 12> kBiddingSources = {
    "applovin",  "applovin exchange", "google bidding",   "meta audience network",
    "unity ads", "ironsource",        "liftoff monetize", "mintegral",
    "pangle",    "bidmachine",        "dt exchange",      "verve"};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The character goes through unsigned char because tolower is undefined for negative values,
  // which bytes above 127 can give as plain char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Quoted(const std::string& text) {
  return bw::Json(text).dump(-1, ' ', false, bw::Json::error_handler_t::replace);
}

std::string FormatName(AdFormat format) { return std::string(bw::EnumName(format)); }

// "ad_placement" = the placement in lower case for interstitials and rewarded ones, else
// "no_placement" = "nothing".
AppServicesClient::Parameter PlacementParameter(AdFormat format) {
  if (format == AdFormat::Interstitial || format == AdFormat::Rewarded)
    return {"ad_placement", Lower(AnalyticsManager::PlacementName)};
  return {"no_placement", std::string("nothing")};
}

}  // namespace

// Nests the texts by opening one object for each element but the last, then closing as many. For
// [a, b, c] the loop writes {"a":{"b": and the last text adds "c", followed by two closing braces.
// A single element opens none and stays a plain JSON string. The early return also keeps back()
// and size() - 1 valid.
std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
  if (data.empty()) return {};
  std::string text;
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    text += '{';
    text += Quoted(data[i]);
    text += ':';
  }
  text += Quoted(data.back());
  text.append(data.size() - 1, '}');
  return text;
}

std::string AnalyticsManager::GetTrimmedString_FB(const std::string& fbEvent) {
  // Counted in characters (UTF-8 sequences), not bytes, so a name is never cut inside one.
  size_t characters = 0;
  size_t cut = 0;
  for (size_t i = 0; i < fbEvent.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so they do not count as a new
    // character.
    if ((static_cast<unsigned char>(fbEvent[i]) & 0xC0) == 0x80) continue;
    ++characters;
    if (characters == 40) cut = i;  // start of the 40th character
  }
  // Exactly 40 characters pass whole. With 41, cut is the byte where the 40th begins, so 39
  // remain.
  if (characters <= 40) return fbEvent;
  return fbEvent.substr(0, cut);
}

void AnalyticsManager::FormatEvents(std::string& apJson, std::string& gaEvent, std::string& fbEvent,
                                    std::string_view family, const std::vector<std::string>& data) {
  // The outputs are overwritten, not appended to. Family "GameDataV3" with [a, b] gives {"a":"b"},
  // "GameDataV3:a:b" and "GameDataV3_a_b".
  apJson = GetJsonFromParams(data);
  gaEvent = std::string(family);
  fbEvent = std::string(family);
  for (const auto& element : data) {
    gaEvent += ":" + element;
    fbEvent += "_" + element;
  }
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, std::vector<std::string> data) {
  if (IsNullOrEmpty(&data)) return;
  // The list is moved into the action, so nothing refers to the caller's data when it runs later.
  ThreadDispatcher::Enqueue([type, data = std::move(data)] {
    std::string family(bw::EnumName(type));
    std::string apJson, gaEvent, fbEvent;
    FormatEvents(apJson, gaEvent, fbEvent, family, data);
    MetricsClient::ReportEvent(family, apJson);
    DesignEventClient::NewDesignEvent(gaEvent);
    // Readiness is read when the action runs, so an event queued before the app client was ready
    // can still reach it.
    if (AppServicesClient::IsReady()) AppServicesClient::LogEvent(GetTrimmedString_FB(fbEvent));
  });
}

void AnalyticsManager::ReportPlacementEvent(std::string_view, AdFormat format) {
  bw::Json parameters = bw::Json::object();
  parameters[FormatName(format)] = PlacementName;
  MetricsClient::ReportEvent("Placements",
                             parameters.dump(-1, ' ', false, bw::Json::error_handler_t::replace));
}

void AnalyticsManager::ReportFirstNetworkRevenue(const AdValue& value, const AdImpressionData& data) {
  // Divided in single precision, as the network's own sample does, then widened.
  float single = static_cast<float>(value.Value) / 1000000.0f;
  // A value of 1500000 micro-units becomes 1.5 here. Both reports below use this same widened
  // number.
  double revenue = single;
  std::string format = FormatName(data.Format);
  if (AppServicesClient::IsReady()) {
    AppServicesClient::LogEvent(
        "ad_impression", {{"ad_platform", std::string(kFirstNetworkPlatform)},
                          {"ad_source", std::string(kFirstNetworkSource)},
                          {"ad_unit_name", format + "(" + std::to_string(data.Index) + ")_" + data.AdUnit},
                          {"ad_format", kFirstNetworkFormatPrefix + format},
                          {"value", revenue},
                          {"currency", value.CurrencyCode},
                          PlacementParameter(data.Format)});
  }
  AttributionClient::TrackAdRevenue({kFirstNetworkAttributionSource, revenue, "USD", {}, {}});
}

// The unit name joins format, source type, waterfall and unit: an Interstitial from "Mintegral"
// with waterfall W and unit U gives "Interstitial_Bidding_W_U". The attribution record gets the
// shorter "Interstitial_U", since it carries the source in a field of its own.
void AnalyticsManager::ReportMediationNetworkRevenue(const MaxAdInfo& impression, AdFormat format) {
  double revenue = impression.Revenue;
  std::string formatName = FormatName(format);
  if (AppServicesClient::IsReady()) {
    AppServicesClient::LogEvent(
        "ad_impression",
        {{"ad_platform", std::string(kMediationPlatform)},
         {"ad_source", impression.NetworkName},
         {"ad_unit_name", formatName + "_" + GetMaxNetworkType(impression.NetworkName) + "_" +
                              impression.WaterfallName + "_" + impression.AdUnitIdentifier},
         {"ad_format", kMediationFormatPrefix + formatName},
         {"value", revenue},
         {"currency", std::string("USD")},
         PlacementParameter(format)});
  }
  AttributionClient::TrackAdRevenue({kMediationAttributionSource, revenue, "USD", impression.NetworkName,
                                     formatName + "_" + impression.AdUnitIdentifier});
}

// The whole name must match an entry: "AdMob" is lowered to "admob" and gives "Waterfall", while
// an unlisted "Foo" comes back as "foo".
std::string AnalyticsManager::GetMaxNetworkType(std::string_view NetworkName) {
  std::string name = Lower(NetworkName);
  if (std::find(kWaterfallSources.begin(), kWaterfallSources.end(), name) != kWaterfallSources.end())
    return "Waterfall";
  if (std::find(kBiddingSources.begin(), kBiddingSources.end(), name) != kBiddingSources.end())
    return "Bidding";
  return name;
}

}  // namespace game
