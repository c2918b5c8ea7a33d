#pragma once
// The engine's JSON type, declared only. Headers that pass JSON by reference include this; code
// that reads or builds JSON includes "platform/scene/Json.h".
#include <nlohmann/json_fwd.hpp>

namespace bw {
using Json = nlohmann::ordered_json;
}
