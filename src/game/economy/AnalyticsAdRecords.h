#pragma once
// The advertising records that revenue and placement reports carry: the format of an
// advertisement, the facade's impression record, and the revenue records of the two networks
// as their adapters hand them over.
#include <cstdint>
#include <string>

#include "platform/scene/Reflection.h"

namespace game {

enum class AdFormat {
  Banner = 0,
  MREC = 1,
  Interstitial = 2,
  Rewarded = 3,
  AppOpen = 4,
  NativeAd = 5,
  RewardedInt = 6
};

// One paid impression as the advertisement facade knows it.
struct AdImpressionData {
  int Index = 0;       // which unit of its format
  std::string AdUnit;  // the unit identifier
  AdFormat Format = AdFormat::Banner;
};

// The first network's value of a paid impression.
struct AdValue {
  std::int64_t Value = 0;    // micro-units of the currency
  std::string CurrencyCode;  // e.g. "USD"
};

// The mediation network's record of a paid impression.
struct MaxAdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;    // the advertising source that served it
  double Revenue = 0;         // US dollars
  std::string WaterfallName;  // the waterfall that served it
};

}  // namespace game

BW_ENUM(game::AdFormat, Banner, MREC, Interstitial, Rewarded, AppOpen, NativeAd, RewardedInt)
