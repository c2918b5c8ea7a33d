#pragma once
// The one way outside JSON text becomes a JSON value: scene and template files, the build list,
// settings, scripts, saves, preferences, the configuration record and every later reader.
//
// ParseJson never throws and never recurses into the stack. It refuses, with a message that says
// why (the caller adds the file's name):
//   - text that is not one JSON value ("not valid JSON: ... at line L, column C"), trailing text
//     included;
//   - a number too large for a double, such as 1e400 ("number out of range: ...");
//   - nesting deeper than kMaxJsonDepth arrays and objects ("nested deeper than 256 levels").
// The depth is checked while parsing, before any deep value exists: copying or destroying a JSON
// value recurses once per level, so a deep document must never be built. 256 levels is far more
// than any file of ours holds (a scene is about 10 deep).
//
// Duplicate keys: the last value wins, in the place of the first (as nlohmann's own parser does).
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/base/Result.h"

namespace bw {

inline constexpr int kMaxJsonDepth = 256;

Result<nlohmann::ordered_json> ParseJson(std::string_view text);

}  // namespace bw
