#pragma once
// Field reflection. Every component (and plain record) declares its fields once:
//
//   class Character : public bw::Component {
//     BW_COMPONENT(Character, bw::Component)
//    public:
//     bool DarkColorTone = false;
//     bw::Ref<bw::GameObject> FaceSpots;
//     BW_FIELDS(DarkColorTone, FaceSpots)
//   };
//
// The same list loads scene files, copies templates, writes objects back out and reads and writes
// the game's own record files. A field whose key is not its member's name is listed as
// BW_FIELD_AS(member, "key").
// Supported field types: bool, integers, float, double, std::string, Vec2, Vec3, Color, enums declared
// with BW_ENUM, Ref<GameObject>, Ref<any component> (a forward declaration is enough), std::vector of
// any of these, plain records with BW_RECORD_FIELDS, and any type with a Codec<T> specialisation
// (assets such as sprites add their own). This header does not bring in the JSON library: code that
// builds or reads JSON includes "platform/scene/Json.h", code that calls codecs "CodecImpl.h".
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/ForEach.h"
#include "platform/base/Result.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonFwd.h"

namespace bw {

class FieldCodec {
 public:
  virtual ~FieldCodec() = default;
  virtual Status Read(const Json& json, void* field, ReadContext& ctx) const = 0;
  virtual Json Write(const void* field, WriteContext& ctx) const = 0;
};

struct FieldRef {
  void* ptr;
  const FieldCodec* codec;
};

template <class T, class Enable = void>
struct Codec;  // specialise with: static const FieldCodec& Get();

// A field listed under a key of its own (BW_FIELD_AS).
template <class T>
struct KeyedField {
  const char* key;
  T& value;
};
template <class T>
KeyedField<T> FieldAs(T& value, const char* key) {
  return {key, value};
}

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void operator()(const char* name, T& value) {
    Visit(name, FieldRef{&value, &Codec<T>::Get()});
  }
  template <class T>
  void operator()(const char*, KeyedField<T> field) {
    Visit(field.key, FieldRef{&field.value, &Codec<T>::Get()});
  }
  virtual void Visit(const char* name, FieldRef field) = 0;
};

// Reads the fields of `target` (anything with VisitFields) from a JSON object. Absent keys keep
// the fields' values. Keys that no field takes are errors, so a misspelt field never passes
// silently, unless ctx.mode is ReadMode::Tolerant (see FieldContext.h).
template <class T>
Status ReadFields(const Json& json, T& target, ReadContext& ctx);
template <class T>
Json WriteFields(T& target, WriteContext& ctx);  // defined in CodecImpl.h

Status ReadFieldsImpl(const Json& json, ReadContext& ctx, const std::function<void(FieldVisitor&)>& visit);
Json WriteFieldsImpl(WriteContext& ctx, const std::function<void(FieldVisitor&)>& visit);

template <class T>
Status ReadFields(const Json& json, T& target, ReadContext& ctx) {
  return ReadFieldsImpl(json, ctx, [&](FieldVisitor& v) { target.VisitFields(v); });
}

// ---- enumerations -------------------------------------------------------------------------------

template <class E>
struct EnumEntry {
  const char* name;
  E value;
};

template <class E>
struct EnumTraits;  // BW_ENUM specialises it with a table of names and values.

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Entries(); };

template <ReflectedEnum E>
std::string_view EnumName(E value) {
  for (const auto& e : EnumTraits<E>::Entries())
    if (e.value == value) return e.name;
  return {};
}

template <ReflectedEnum E>
bool EnumFromName(std::string_view name, E& out) {
  for (const auto& e : EnumTraits<E>::Entries())
    if (name == e.name) {
      out = e.value;
      return true;
    }
  return false;
}

#define BW_ENUM_ENTRY(v) {#v, BwEnum::v},
// Declare next to the enum, at namespace scope of namespace bw or a nested one reachable by
// specialisation: BW_ENUM(game::EyesState, None, Open, Close, Blinking)
#define BW_ENUM(Type, ...)                                                          \
  template <>                                                                       \
  struct bw::EnumTraits<Type> {                                                     \
    using BwEnum = Type;                                                            \
    static const std::vector<bw::EnumEntry<Type>>& Entries() {                      \
      static const std::vector<bw::EnumEntry<Type>> entries{BW_FOR_EACH(BW_ENUM_ENTRY, __VA_ARGS__)}; \
      return entries;                                                               \
    }                                                                               \
  };

// ---- declaration macros ------------------------------------------------------------------------

#define BW_VISIT_FIELD(f) v(#f, f);
// An entry of BW_FIELDS / BW_RECORD_FIELDS whose key differs from the member's name:
//   BW_FIELDS(sprite, BW_FIELD_AS(type, "imageType"), fillMethod)
#define BW_FIELD_AS(member, key) ::bw::FieldAs(member, key)
// Inside a component class: its own fields (the base class's are visited first).
#define BW_FIELDS(...)                                       \
  void VisitFields(::bw::FieldVisitor& v) override {        \
    BwBase::VisitFields(v);                                  \
    BW_FOR_EACH(BW_VISIT_FIELD, __VA_ARGS__)                 \
  }
// Inside a plain record (struct): its fields.
#define BW_RECORD_FIELDS(...)                                \
  void VisitFields(::bw::FieldVisitor& v) { BW_FOR_EACH(BW_VISIT_FIELD, __VA_ARGS__) }

}  // namespace bw

#include "platform/scene/Codecs.h"
