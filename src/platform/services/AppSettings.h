#pragma once
// AppSettings: the deployment settings in assets/config/settings.json (service addresses,
// time-outs, size limits, stand-in values for platform services), read once per world.
//
//   { "AdIdsLinkHolder": { "GitPath": "https://...", "LocalPath": "https://..." },
//     "configTimeoutSeconds": 5, "imageHost": "https://...", ... }
//
// Keys are JSON pointers ("/AdIdsLinkHolder/GitPath"). A missing file, a file that is not a JSON
// object, a missing key or a value of another type gives the fallback; the first two are logged
// once per world. Launch settings from the command line (World::options().Setting) are separate:
// each user decides which setting they override.
#include <string>
#include <string_view>

#include "platform/scene/JsonFwd.h"

namespace bw {

class World;

class AppSettings {
 public:
  static constexpr const char* kFile = "config/settings.json";  // assets-relative

  // The whole parsed file; an empty object when it cannot be used.
  static const Json& Of(World& world);

  static std::string Text(World& world, std::string_view pointer, std::string_view fallback = {});
  // A finite number, else the fallback.
  static double Number(World& world, std::string_view pointer, double fallback);
  // The value at pointer, or null.
  static const Json& Value(World& world, std::string_view pointer);
};

}  // namespace bw
