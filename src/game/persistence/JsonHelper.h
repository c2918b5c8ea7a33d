#pragma once
// The text of the game's own record files (the save, the configuration cache, stored lists),
// and JsonHelper's wrapper for lists.
//
// A record lists its fields once, in the order they are written, with the engine's field list
// (platform/scene/Reflection.h), the same list that scene files, template copies and tests use:
//
//   struct LevelsInfo_base {
//     int DayNumgber = 0;
//     std::string name;
//     BW_RECORD_FIELDS(DayNumgber, name)
//   };
//
// Field types are the engine's (bool, integers, float, double, std::string, enums declared with
// BW_ENUM, std::vector of these, nested records, ...).
//
// Writing (ToJsonText): keys in declaration order, compact (no whitespace at all) or indented
// by four spaces. Texts are UTF-8; invalid UTF-8 is replaced by U+FFFD rather than failing.
// A float is written in the shortest form that reads back as the same float (0.1f -> 0.1,
// 0 -> 0.0); a number that is not finite has no JSON form and is written as 0.0 (logged).
//
// Reading (ParseRecord) is tolerant the way a save must be (bw::ReadMode::Tolerant): keys in
// any order, unknown keys ignored, a missing key or a null keeps the field's default (the value
// of a new record). Text that is not JSON, a top level that is not an object, a value of the
// wrong type or a number out of range is an error naming the field; nothing is thrown.
// In scene files a record is read as content is, strictly: an unknown key there is an error.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/Json.h"
#include "platform/scene/CodecImpl.h"

namespace game {

using Json = bw::Json;

enum class JsonLayout { Compact, Indented };

template <class T>
concept JsonRecord = bw::PlainRecord<T>;

namespace jsonrecord {

// Parses text as JSON; the error says where it stopped.
bw::Result<Json> ParseText(std::string_view text);
// The text of a record's JSON value, by the writing rules above.
std::string Dump(Json json, JsonLayout layout);

}  // namespace jsonrecord

// The JSON value of a record (an object, keys in declaration order).
template <JsonRecord T>
Json ToJsonValue(const T& record) {
  bw::WriteContext ctx;
  return bw::WriteFields(const_cast<T&>(record), ctx);  // writing reads the fields only
}

template <JsonRecord T>
std::string ToJsonText(const T& record, JsonLayout layout = JsonLayout::Compact) {
  return jsonrecord::Dump(ToJsonValue(record), layout);
}

// A record from a parsed JSON object (see the reading rules above).
template <JsonRecord T>
bw::Result<T> RecordFromJson(const Json& json) {
  T record{};
  bw::ReadContext ctx;
  ctx.file = "record";
  ctx.mode = bw::ReadMode::Tolerant;
  if (auto s = bw::ReadFields(json, record, ctx); !s) return s.error();
  return record;
}

template <JsonRecord T>
bw::Result<T> ParseRecord(std::string_view text) {
  auto json = jsonrecord::ParseText(text);
  if (!json) return json.error();
  return RecordFromJson<T>(json.value());
}

// A list stored in a file: the object {"Items": [...]}, never a bare array.
template <class T>
struct Wrapper {
  std::vector<T> Items;
  BW_RECORD_FIELDS(Items)
};

class JsonHelper {
 public:
  // The list under "Items"; an object without "Items" gives an empty list.
  template <class T>
  static bw::Result<std::vector<T>> FromJson(std::string_view json) {
    auto wrapper = ParseRecord<Wrapper<T>>(json);
    if (!wrapper) return wrapper.error();
    return std::move(wrapper.value().Items);
  }
  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    Wrapper<T> wrapper{array};
    return ToJsonText(wrapper, prettyPrint ? JsonLayout::Indented : JsonLayout::Compact);
  }
};

}  // namespace game
