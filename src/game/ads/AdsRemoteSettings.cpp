/*
 * Moves the advertising settings between the record in memory, its JSON text in the preferences
 * and the service's answer. A failed load gives the defaults, while a failed fetch leaves both the
 * record and the stored text as they were.
 */
#include "game/ads/AdsRemoteSettings.h"

#include "game/persistence/GamePrefs.h"
#include "game/persistence/JsonHelper.h"
#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/services/AppSettings.h"

namespace game {

AdsRemoteSettings AdsRemoteSettings::LoadCached() {
  AdsRemoteSettings settings;
  const std::string cached = prefs::GetString(kPrefKey);
  if (cached.empty()) return settings;
  auto read = ParseRecord<AdsRemoteSettings>(cached);
  if (!read) {
    bw::Log::Warn("ads: the cached advertising settings do not parse (", read.message(), "); using defaults");
    return settings;
  }
  return read.value();
}

bool AdsRemoteSettings::Fetch(bw::World& world) {
  const bw::Json& answer = bw::AppSettings::Value(world, "/adsRemoteSettings");
  if (!answer.is_object()) {
    bw::Log::Info("ads: the remote settings service gave no advertising settings; keeping the cached ones");
    return false;
  }
  // Keys the answer leaves out keep the values we have.
  bw::Json merged = ToJsonValue(*this);
  for (auto it = answer.begin(); it != answer.end(); ++it) merged[it.key()] = it.value();
  // Parsed into a separate result first, so a merge that does not parse leaves this record
  // untouched.
  auto read = RecordFromJson<AdsRemoteSettings>(merged);
  if (!read) {
    bw::Log::Warn("ads: the remote advertising settings do not parse (", read.message(), "); keeping the cached ones");
    return false;
  }
  *this = read.value();
  // Clamped before Save(), so the cache gets the corrected value too: an answer of -5 is used and
  // stored as 0.
  if (NextInterstitialDelay < 0) NextInterstitialDelay = 0;
  Save();
  return true;
}

void AdsRemoteSettings::Save() const { prefs::SetString(kPrefKey, ToJsonText(*this)); }

}  // namespace game
