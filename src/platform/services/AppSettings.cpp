/*
 * Parses the settings file on first use, keeps it in the world's content cache and answers lookups
 * from there. Text and Number go through Value, which gets the document from Of. Failures end in a
 * null value or the caller's fallback, so callers handle no errors.
 */
#include "platform/services/AppSettings.h"

#include <cmath>
#include <memory>

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw {

const Json& AppSettings::Of(World& world) {
  auto& cache = world.contentCache();
  // An entry that is null or not an object doesn't count and is replaced below, so the result is
  // an object in every case.
  if (auto it = cache.find(kFile); it != cache.end() && it->second && it->second->is_object())
    return *it->second;
  auto read = SceneLoader::ReadJsonFile(world, kFile);
  std::shared_ptr<const Json> settings;
  if (!read) {
    Log::Warn("settings not read, using built-in fallbacks: ", read.message());
  } else if (!read.value().is_object()) {
    Log::Warn(kFile, ": expected a JSON object; using built-in fallbacks");
  } else {
    settings = std::make_shared<const Json>(std::move(read).value());
  }
  // Kept even when unusable, so the warning comes once per world.
  if (!settings) settings = std::make_shared<const Json>(Json::object());
  // The cache shares ownership, which keeps the returned reference valid after the local pointer
  // goes.
  cache[kFile] = settings;
  return *settings;
}

const Json& AppSettings::Value(World& world, std::string_view pointer) {
  // Static, because a reference to it is returned.
  static const Json kNull;
  const Json& settings = Of(world);
  // A malformed pointer, such as one without its leading slash, throws while being parsed and ends
  // as null, like a missing key.
  try {
    Json::json_pointer p{std::string(pointer)};
    if (!settings.contains(p)) return kNull;
    return settings.at(p);
  } catch (const Json::exception&) {
    return kNull;
  }
}

std::string AppSettings::Text(World& world, std::string_view pointer, std::string_view fallback) {
  const Json& v = Value(world, pointer);
  return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

double AppSettings::Number(World& world, std::string_view pointer, double fallback) {
  const Json& v = Value(world, pointer);
  if (!v.is_number()) return fallback;
  double d = v.get<double>();
  return std::isfinite(d) ? d : fallback;
}

}  // namespace bw
