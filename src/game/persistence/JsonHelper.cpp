#include "game/persistence/JsonHelper.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/Json.h"

namespace game::jsonrecord {

namespace {

// JSON has no form for infinities and NaN (nlohmann would write null); the files keep 0.0.
bool ZeroNonFinite(Json& j) {
  if (j.is_number_float()) {
    if (std::isfinite(j.get<double>())) return false;
    j = 0.0;
    return true;
  }
  bool any = false;
  if (j.is_structured())
    for (auto& element : j) any = ZeroNonFinite(element) || any;
  return any;
}

}  // namespace

bw::Result<Json> ParseText(std::string_view text) { return bw::ParseJson(text); }

std::string Dump(Json json, JsonLayout layout) {
  if (ZeroNonFinite(json)) bw::Log::Warn("a float that is not finite was written as 0");
  return json.dump(layout == JsonLayout::Indented ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace game::jsonrecord
