#pragma once
// JSON of plain records, and JsonHelper's wrapper for lists.
//
// A record lists its fields once, in the order they are written:
//
//   struct LevelsInfo_base {
//     int DayNumgber = 0;
//     std::string name;
//     GAME_JSON_FIELDS(DayNumgber, name)
//   };
//
// The same list serves the files the game keeps and scene files (a record can be a component
// field; there, as everywhere in scene files, an unknown key is an error). Field types: bool,
// integers, enums (written as their number), float, double, std::string, std::vector of any of
// these, and nested records.
//
// Writing (ToJsonText): keys in declaration order, compact (no whitespace at all) or indented
// by four spaces. Texts are UTF-8; invalid UTF-8 is replaced by U+FFFD rather than failing.
// A float is written in the shortest form that reads back as the same float (0.1f -> 0.1,
// 0 -> 0.0); a float that is not finite has no JSON form and is written as 0 (logged).
//
// Reading (ParseRecord) is lenient the way a save must be: keys in any order, unknown keys
// ignored, a missing key or a null keeps the field's default (the value of a new record).
// Text that is not JSON, a top level that is not an object, a value of the wrong type or an
// integer out of range is an error naming the key path; nothing is thrown.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/ForEach.h"
#include "platform/base/Result.h"
#include "platform/scene/Json.h"
#include "platform/scene/CodecImpl.h"

#define GAME_JSON_VISIT(f) visitor(#f, f);
// Inside a plain record: its fields, in file order.
#define GAME_JSON_FIELDS(...)                 \
  template <class GameJsonVisitor>            \
  void VisitJson(GameJsonVisitor& visitor) {  \
    BW_FOR_EACH(GAME_JSON_VISIT, __VA_ARGS__) \
  }

namespace game {

using Json = bw::Json;

enum class JsonLayout { Compact, Indented };

namespace jsonrecord {

struct ProbeVisitor {
  template <class T>
  void operator()(const char*, T&) {}
};

}  // namespace jsonrecord

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& t, jsonrecord::ProbeVisitor& v) {
  t.VisitJson(v);
};

namespace jsonrecord {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

Json FloatValue(float value);
std::string Kind(const Json& j);

template <class T>
Json ToValue(const T& value);

class Writer {
 public:
  Json out = Json::object();
  template <class T>
  void operator()(const char* key, const T& value) {
    out[key] = ToValue(value);
  }
};

template <class T>
Json ToValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatValue(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::isfinite(value) ? Json(value) : Json(0.0);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(ToValue(element));
    return array;
  } else {
    static_assert(JsonRecord<T>,
                  "a field type must be a value type, a list or a record with GAME_JSON_FIELDS");
    Writer writer;
    const_cast<T&>(value).VisitJson(writer);
    return std::move(writer.out);
  }
}

template <class T>
bw::Status FromValue(const Json& j, T& value, const std::string& where);

template <class I>
bw::Status ReadInteger(const Json& j, I& value, const std::string& where) {
  auto fail = [&] { return bw::MakeError(where + ": expected an integer in range, found " + j.dump()); };
  if (j.is_number_unsigned()) {
    auto n = j.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return fail();
    value = static_cast<I>(n);
    return bw::Ok();
  }
  if (j.is_number_integer()) {
    auto n = j.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
      if (n < 0) return fail();
      if (static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return fail();
    } else {
      if (n < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
          n > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
        return fail();
    }
    value = static_cast<I>(n);
    return bw::Ok();
  }
  if (j.is_number_float()) {
    // 3.0 is an integer written by a tool that knows only doubles.
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d > static_cast<double>(std::numeric_limits<I>::max()))
      return fail();
    value = static_cast<I>(d);
    return bw::Ok();
  }
  return bw::MakeError(where + ": expected an integer, found " + Kind(j));
}

class Reader {
 public:
  Reader(const Json& object, const std::string& where) : object_(object), where_(where) {}
  template <class T>
  void operator()(const char* key, T& field) {
    if (!status.ok()) return;
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return;
    status = FromValue(*it, field, where_ + "." + key);
  }
  bw::Status status;

 private:
  const Json& object_;
  const std::string& where_;
};

template <class T>
bw::Status FromValue(const Json& j, T& value, const std::string& where) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return bw::MakeError(where + ": expected true or false, found " + Kind(j));
    value = j.get<bool>();
    return bw::Ok();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (auto s = ReadInteger(j, raw, where); !s) return s;
    value = static_cast<T>(raw);
    return bw::Ok();
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, value, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return bw::MakeError(where + ": expected a number, found " + Kind(j));
    double d = j.get<double>();
    if (std::is_same_v<T, float> && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
      return bw::MakeError(where + ": number out of range " + j.dump());
    value = static_cast<T>(d);
    return bw::Ok();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return bw::MakeError(where + ": expected a text, found " + Kind(j));
    value = j.get<std::string>();
    return bw::Ok();
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return bw::MakeError(where + ": expected a list, found " + Kind(j));
    T list(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (j[i].is_null()) continue;
      if (auto s = FromValue(j[i], list[i], where + "[" + std::to_string(i) + "]"); !s) return s;
    }
    value = std::move(list);
    return bw::Ok();
  } else {
    static_assert(JsonRecord<T>,
                  "a field type must be a value type, a list or a record with GAME_JSON_FIELDS");
    if (!j.is_object()) return bw::MakeError(where + ": expected an object, found " + Kind(j));
    T record{};
    Reader reader(j, where);
    record.VisitJson(reader);
    if (!reader.status) return reader.status;
    value = std::move(record);
    return bw::Ok();
  }
}

// Parses text as JSON; the error says where it stopped.
bw::Result<Json> ParseText(std::string_view text);
std::string Dump(const Json& json, JsonLayout layout);

}  // namespace jsonrecord

// The JSON value of a record (an object, keys in declaration order).
template <JsonRecord T>
Json ToJsonValue(const T& record) {
  return jsonrecord::ToValue(record);
}

template <JsonRecord T>
std::string ToJsonText(const T& record, JsonLayout layout = JsonLayout::Compact) {
  return jsonrecord::Dump(ToJsonValue(record), layout);
}

// A record from a parsed JSON object (see the reading rules above).
template <JsonRecord T>
bw::Result<T> RecordFromJson(const Json& json) {
  T record{};
  if (auto s = jsonrecord::FromValue(json, record, "record"); !s) return s.error();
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
  GAME_JSON_FIELDS(Items)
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

// Records as component fields in scene files: the same JSON form, but strict about unknown keys
// at every level, as scene files are.
namespace game::jsonrecord {

// The first key path in j that no field of a T takes; empty when there is none.
template <class T>
std::string FindUnknownKey(const Json& j, T& value, const std::string& where);

struct KeyCollector {
  std::vector<std::string> keys;
  template <class F>
  void operator()(const char* key, F&) {
    keys.emplace_back(key);
  }
};

struct NestedKeyCheck {
  const Json& object;
  const std::string& where;
  std::string found;
  template <class F>
  void operator()(const char* key, F& field) {
    if (!found.empty()) return;
    auto it = object.find(key);
    if (it != object.end()) found = FindUnknownKey(*it, field, where + "." + key);
  }
};

template <class T>
std::string FindUnknownKey(const Json& j, T& value, const std::string& where) {
  if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return {};
    typename T::value_type element{};
    for (size_t i = 0; i < j.size(); ++i) {
      std::string found = FindUnknownKey(j[i], element, where + "[" + std::to_string(i) + "]");
      if (!found.empty()) return found;
    }
    return {};
  } else if constexpr (JsonRecord<T>) {
    if (!j.is_object()) return {};
    KeyCollector collector;
    value.VisitJson(collector);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(collector.keys.begin(), collector.keys.end(), it.key()) == collector.keys.end())
        return where + "." + it.key();
    NestedKeyCheck nested{j, where, {}};
    value.VisitJson(nested);
    return nested.found;
  } else {
    return {};
  }
}

}  // namespace game::jsonrecord

template <class T>
requires game::JsonRecord<T> &&(!bw::PlainRecord<T>)struct bw::Codec<T> : bw::CodecBase<T> {
  static bw::Status ReadValue(const bw::Json& j, T& v, bw::ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object, found " + game::jsonrecord::Kind(j));
    T probe{};
    std::string unknown = game::jsonrecord::FindUnknownKey(j, probe, "record");
    if (!unknown.empty()) return ctx.Fail("unknown key " + unknown);
    T record{};
    if (auto s = game::jsonrecord::FromValue(j, record, "record"); !s) return ctx.Fail(s.message());
    v = std::move(record);
    return bw::Ok();
  }
  static bw::Json WriteValue(const T& v, bw::WriteContext&) { return game::ToJsonValue(v); }
};
