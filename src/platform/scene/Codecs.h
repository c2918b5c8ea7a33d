#pragma once
// Codec<T> for the built-in field types. Included by Reflection.h; add a specialisation beside
// your own type to make it a field type.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

namespace bw {

namespace detail {
template <class T>
struct CodecOf : FieldCodec {
  static const FieldCodec& Get() {
    static const CodecOf instance;
    return instance;
  }
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    return Codec<T>::ReadValue(j, *static_cast<T*>(p), ctx);
  }
  Json Write(const void* p, WriteContext& ctx) const override {
    return Codec<T>::WriteValue(*static_cast<const T*>(p), ctx);
  }
};
std::string JsonKind(const Json& j);
// The shortest text that reads back as this float, as the double of that text, so 0.1f is
// written as 0.1 and not as 0.10000000149011612. Not finite: the value as it is.
Json ShortestFloat(float value);
// Whether a finite double becomes a finite float (FLT_MAX's shortest text is a little above it).
bool FitsFloat(double value);
// "\"text\"", built without operator+ on a literal (g++ 12 warns falsely there).
std::string Quoted(const std::string& text);
}  // namespace detail

template <class T>
struct CodecBase {
  static const FieldCodec& Get() { return detail::CodecOf<T>::Get(); }
};

template <>
struct Codec<bool> : CodecBase<bool> {
  static Status ReadValue(const Json& j, bool& v, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false, found " + detail::JsonKind(j));
    v = j.get<bool>();
    return Ok();
  }
  static Json WriteValue(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : CodecBase<T> {
  static Status ReadValue(const Json& j, T& v, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected an integer, found " + detail::JsonKind(j));
    double d = j.get<double>();
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      return ctx.Fail("expected an integer in range, found " + j.dump());
    v = static_cast<T>(j.is_number_integer() ? j.get<int64_t>() : static_cast<int64_t>(d));
    return Ok();
  }
  static Json WriteValue(const T& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : CodecBase<T> {
  static Status ReadValue(const Json& j, T& v, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number, found " + detail::JsonKind(j));
    if constexpr (std::is_same_v<T, float>)
      if (!detail::FitsFloat(j.get<double>())) return ctx.Fail("number out of range " + j.dump());
    v = j.get<T>();
    return Ok();
  }
  static Json WriteValue(const T& v, WriteContext&) {
    if constexpr (std::is_same_v<T, float>)
      return detail::ShortestFloat(v);
    else
      return v;
  }
};

template <>
struct Codec<std::string> : CodecBase<std::string> {
  static Status ReadValue(const Json& j, std::string& v, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a text, found " + detail::JsonKind(j));
    v = j.get<std::string>();
    return Ok();
  }
  static Json WriteValue(const std::string& v, WriteContext&) { return v; }
};

Status ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx);

template <>
struct Codec<Vec2> : CodecBase<Vec2> {
  static Status ReadValue(const Json& j, Vec2& v, ReadContext& ctx) {
    float f[2] = {0, 0};
    if (auto s = ReadFloats(j, f, 2, 2, ctx); !s) return s;
    v = {f[0], f[1]};
    return Ok();
  }
  static Json WriteValue(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> : CodecBase<Vec3> {
  static Status ReadValue(const Json& j, Vec3& v, ReadContext& ctx) {
    float f[3] = {0, 0, 0};
    if (auto s = ReadFloats(j, f, 2, 3, ctx); !s) return s;
    v = {f[0], f[1], f[2]};
    return Ok();
  }
  static Json WriteValue(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1.
template <>
struct Codec<Color> : CodecBase<Color> {
  static Status ReadValue(const Json& j, Color& v, ReadContext& ctx);
  static Json WriteValue(const Color& v, WriteContext&);
};

// Enumerations by name or by number; a number must be one of the declared values.
template <ReflectedEnum E>
struct Codec<E> : CodecBase<E> {
  static Status ReadValue(const Json& j, E& v, ReadContext& ctx) {
    if (j.is_string()) {
      if (EnumFromName(j.get<std::string>(), v)) return Ok();
      return ctx.Fail(detail::Quoted(j.get<std::string>()) + " is not a value of this enumeration");
    }
    if (j.is_number_integer()) {
      auto n = j.get<int64_t>();
      for (const auto& e : EnumTraits<E>::Entries())
        if (static_cast<int64_t>(e.value) == n) {
          v = e.value;
          return Ok();
        }
      return ctx.Fail(std::to_string(n) + " is not a value of this enumeration");
    }
    return ctx.Fail("expected an enumeration name or number, found " + detail::JsonKind(j));
  }
  static Json WriteValue(const E& v, WriteContext&) {
    auto name = EnumName(v);
    if (name.empty()) return static_cast<int64_t>(v);
    return std::string(name);
  }
};

template <class T>
struct Codec<std::vector<T>> : CodecBase<std::vector<T>> {
  static Status ReadValue(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list, found " + detail::JsonKind(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (j[i].is_null() && ctx.mode == ReadMode::Tolerant) continue;  // keeps the default element
      ctx.fieldStack.push_back("[" + std::to_string(i) + "]");
      auto s = Codec<T>::ReadValue(j[i], v[i], ctx);
      ctx.fieldStack.pop_back();
      if (!s) return s;
    }
    return Ok();
  }
  static Json WriteValue(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Codec<T>::WriteValue(e, ctx));
    return out;
  }
};

// Maps from names: a JSON object.
template <class T>
struct Codec<std::map<std::string, T>> : CodecBase<std::map<std::string, T>> {
  static Status ReadValue(const Json& j, std::map<std::string, T>& v, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object of named values, found " + detail::JsonKind(j));
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      ctx.fieldStack.push_back(it.key());
      auto s = Codec<T>::ReadValue(it.value(), v[it.key()], ctx);
      ctx.fieldStack.pop_back();
      if (!s) return s;
    }
    return Ok();
  }
  static Json WriteValue(const std::map<std::string, T>& v, WriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [k, e] : v) out[k] = Codec<T>::WriteValue(e, ctx);
    return out;
  }
};

// Plain records: any struct with a non-virtual VisitFields(FieldVisitor&).
template <class T>
concept PlainRecord = std::is_class_v<T> && !std::is_base_of_v<Tracked, T> &&
                      requires(T t, FieldVisitor& v) { t.VisitFields(v); };

template <PlainRecord T>
struct Codec<T> : CodecBase<T> {
  static Status ReadValue(const Json& j, T& v, ReadContext& ctx) { return ReadFields(j, v, ctx); }
  static Json WriteValue(const T& v, WriteContext& ctx) { return WriteFields(const_cast<T&>(v), ctx); }
};

// References: null, {"ref": "Path/To/Object"} with an optional "type" naming the component class,
// or {"ptr": n} inside a template copy.
namespace detail {
Status ParseRefJson(const Json& j, ReadContext& ctx, bool& isNull, std::string& path, std::string& type,
                    long& pointerIndex);
Result<Tracked*> ResolveRefTarget(RefResolver& r, const std::string& path, long pointerIndex,
                                  const std::string& where);
Component* PickComponent(GameObject* object, const std::string& type,
                         const std::function<bool(Component*)>& fits);
Json WriteRefJson(Tracked* target, WriteContext& ctx);
}  // namespace detail

template <class T>
struct Codec<Ref<T>> : CodecBase<Ref<T>> {
  static Status ReadValue(const Json& j, Ref<T>& v, ReadContext& ctx) {
    bool isNull = false;
    std::string path, type;
    long index = -1;
    if (auto s = detail::ParseRefJson(j, ctx, isNull, path, type, index); !s) return s;
    v.Reset();
    if (isNull) return Ok();
    Ref<T>* field = &v;
    std::string where = ctx.Where();
    ctx.Defer([field, path, type, index, where](RefResolver& r) -> Status {
      auto target = detail::ResolveRefTarget(r, path, index, where);
      if (!target) return target.error();
      Tracked* t = target.value();
      if constexpr (std::is_same_v<T, GameObject>) {
        auto* obj = dynamic_cast<GameObject*>(t);
        if (!obj) return MakeError(where + ": reference does not point at an object");
        field->Reset(obj);
      } else {
        T* found = dynamic_cast<T*>(t);
        if (!found) {
          if (auto* obj = dynamic_cast<GameObject*>(t))
            found = dynamic_cast<T*>(
                detail::PickComponent(obj, type, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
        }
        if (!found)
          return MakeError(where + ": reference \"" + path + "\" has no component of the expected type" +
                           (type.empty() ? std::string() : " " + type));
        field->Reset(found);
      }
      return Ok();
    });
    return Ok();
  }
  static Json WriteValue(const Ref<T>& v, WriteContext& ctx) { return detail::WriteRefJson(v.get(), ctx); }
};

}  // namespace bw
