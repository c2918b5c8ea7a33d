#pragma once
// The JSON type of the engine. Ordered, so files keep keys in declaration order.
#include <nlohmann/json.hpp>

namespace bw {
using Json = nlohmann::ordered_json;
}
