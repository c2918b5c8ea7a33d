#include "game/persistence/JsonHelper.h"

#include "platform/base/Log.h"
#include "platform/scene/Json.h"

namespace game::jsonrecord {

Json FloatValue(float value) {
  if (!std::isfinite(value)) {
    bw::Log::Warn("a float that is not finite was written as 0");
    return 0.0;
  }
  // The shortest text that reads back as this float, widened to the double of that text, so
  // 0.1f is written as 0.1 and not as 0.10000000149011612.
  char text[32];
  auto printed = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  std::from_chars(text, printed.ptr, widened);
  return widened;
}

std::string Kind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      return "nothing";
    default:
      return "a number";
  }
}

bw::Result<Json> ParseText(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return bw::MakeError(std::string("not valid JSON: ") + e.what());
  }
}

std::string Dump(const Json& json, JsonLayout layout) {
  return json.dump(layout == JsonLayout::Indented ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace game::jsonrecord
