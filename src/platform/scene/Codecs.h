#pragma once
// Codec<T> for the built-in field types. Included by Reflection.h.
//
// A codec is a FieldCodec object: Read fills a field from JSON, Write turns a field into JSON.
// Headers only name codecs (Codec<T>::Get()); every codec that touches JSON is compiled in a .cpp
// file, so a header that lists fields needs neither the JSON library nor the complete type of a
// component it references (Ref<T> works with a forward-declared T; T's own .cpp registers the
// reference codec through BW_REGISTER_COMPONENT, or BW_REF_TYPE for a class that is not created
// from scene files).
//
// A field type of your own:
//   header:  template <> struct bw::Codec<SpriteAsset> : bw::CodecBase<SpriteAsset> {
//              static Status ReadValue(const Json& j, SpriteAsset& v, ReadContext& ctx);
//              static Json WriteValue(const SpriteAsset& v, WriteContext& ctx);
//            };
//   .cpp:    #include "platform/scene/CodecImpl.h", define ReadValue and WriteValue, then
//            BW_DEFINE_CODEC(bw::SpriteAsset) at global scope.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Tracked.h"

namespace bw {

class GameObject;

// The static ReadValue / WriteValue of every built-in codec, for codecs built from others.
// WriteValue is defined in CodecImpl.h (it returns JSON by value).
template <class T>
struct CodecCalls {
  static Status ReadValue(const Json& j, T& v, ReadContext& ctx) { return Codec<T>::Get().Read(j, &v, ctx); }
  static Json WriteValue(const T& v, WriteContext& ctx);
};

// Base of a codec written as static ReadValue / WriteValue (see the top of this file). Get() is
// defined in CodecImpl.h and instantiated by BW_DEFINE_CODEC in the type's .cpp.
template <class T>
struct CodecBase {
  static const FieldCodec& Get();
};

namespace detail {

// The leaf codecs, defined in Reflection.cpp.
const FieldCodec& BoolCodec();
const FieldCodec& IntegerCodec(size_t size, bool isSigned);
const FieldCodec& FloatCodec(size_t size);
const FieldCodec& StringCodec();
const FieldCodec& Vec2Codec();
const FieldCodec& Vec3Codec();
const FieldCodec& ColorCodec();

// Enumerations by name or by number; a number must be one of the declared values.
class EnumCodec final : public FieldCodec {
 public:
  struct Entry {
    const char* name;
    int64_t value;
  };
  using Getter = int64_t (*)(const void*);
  using Setter = void (*)(void*, int64_t);
  EnumCodec(std::vector<Entry> entries, Getter get, Setter set)
      : entries_(std::move(entries)), get_(get), set_(set) {}
  Status Read(const Json& j, void* field, ReadContext& ctx) const override;
  Json Write(const void* field, WriteContext& ctx) const override;

 private:
  std::vector<Entry> entries_;
  Getter get_;
  Setter set_;
};

// A list of elements that share one codec. Reading replaces the whole list.
class ListCodec final : public FieldCodec {
 public:
  struct Ops {
    size_t (*size)(const void*);
    void (*reset)(void*, size_t);  // clear, then that many default elements
    void* (*at)(void*, size_t);
    const void* (*atConst)(const void*, size_t);
  };
  ListCodec(const FieldCodec& element, Ops ops) : element_(element), ops_(ops) {}
  Status Read(const Json& j, void* field, ReadContext& ctx) const override;
  Json Write(const void* field, WriteContext& ctx) const override;

 private:
  const FieldCodec& element_;
  Ops ops_;
};

// Named values: a JSON object. Reading replaces the whole map.
class NamedMapCodec final : public FieldCodec {
 public:
  struct Ops {
    void (*clear)(void*);
    void* (*slot)(void*, const std::string&);
    void (*forEach)(const void*, const std::function<void(const std::string&, const void*)>&);
  };
  NamedMapCodec(const FieldCodec& element, Ops ops) : element_(element), ops_(ops) {}
  Status Read(const Json& j, void* field, ReadContext& ctx) const override;
  Json Write(const void* field, WriteContext& ctx) const override;

 private:
  const FieldCodec& element_;
  Ops ops_;
};

// A plain record: its own field list.
class RecordCodec final : public FieldCodec {
 public:
  using Visit = void (*)(void*, FieldVisitor&);
  explicit RecordCodec(Visit visit) : visit_(visit) {}
  Status Read(const Json& j, void* field, ReadContext& ctx) const override;
  Json Write(const void* field, WriteContext& ctx) const override;

 private:
  Visit visit_;
};

// A value stored as one of its members (an event field is its list of calls).
class MemberCodec final : public FieldCodec {
 public:
  using Project = void* (*)(void*);
  using ProjectConst = const void* (*)(const void*);
  MemberCodec(const FieldCodec& member, Project project, ProjectConst projectConst)
      : member_(member), project_(project), projectConst_(projectConst) {}
  Status Read(const Json& j, void* field, ReadContext& ctx) const override {
    return member_.Read(j, project_(field), ctx);
  }
  Json Write(const void* field, WriteContext& ctx) const override;

 private:
  const FieldCodec& member_;
  Project project_;
  ProjectConst projectConst_;
};

// References: null, {"ref": "Path/To/Object"} with an optional "type" naming the component class,
// or {"ptr": n} inside a template copy. Resolved once the whole file (or copy) exists.
class RefCodecBase : public FieldCodec {
 public:
  Status Read(const Json& j, void* field, ReadContext& ctx) const override;
  Json Write(const void* field, WriteContext& ctx) const override;

 protected:
  virtual Tracked* Target(const void* field) const = 0;
  virtual void Clear(void* field) const = 0;
  // Points the field at `target` or, when that is an object, at its component of class `type`
  // (any that fits when `type` is empty). False when nothing there has the field's type.
  virtual bool Point(void* field, Tracked* target, const std::string& type) const = 0;
  // Whether the field holds an object rather than a component.
  virtual bool WantsObject() const = 0;
};

}  // namespace detail

namespace detail {
// One address per class, complete or not: the key of its reference codec.
template <class T>
inline constexpr char kRefKey = 0;
// The reference codec registered under a key (RefCodec.h), or one whose every read fails with a
// message saying what is missing.
const FieldCodec& RefCodecByKey(const void* key);
bool RegisterRefCodec(const void* key, const FieldCodec& codec);
}  // namespace detail

// The codec of Ref<T>. It needs no complete T: T's own .cpp registers it, through
// BW_REGISTER_COMPONENT(T) or BW_REF_TYPE(T) (RefCodec.h). A class nobody registered makes every
// scene file that sets such a field fail with a message naming the field.
template <class T>
const FieldCodec& RefCodecFor() {
  return detail::RefCodecByKey(&detail::kRefKey<T>);
}

template <>
struct Codec<bool> : CodecCalls<bool> {
  static const FieldCodec& Get() { return detail::BoolCodec(); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : CodecCalls<T> {
  static const FieldCodec& Get() { return detail::IntegerCodec(sizeof(T), std::is_signed_v<T>); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : CodecCalls<T> {
  static_assert(sizeof(T) == sizeof(float) || sizeof(T) == sizeof(double), "float or double fields only");
  static const FieldCodec& Get() { return detail::FloatCodec(sizeof(T)); }
};

template <>
struct Codec<std::string> : CodecCalls<std::string> {
  static const FieldCodec& Get() { return detail::StringCodec(); }
};

template <>
struct Codec<Vec2> : CodecCalls<Vec2> {
  static const FieldCodec& Get() { return detail::Vec2Codec(); }
};

template <>
struct Codec<Vec3> : CodecCalls<Vec3> {
  static const FieldCodec& Get() { return detail::Vec3Codec(); }
};

// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1.
template <>
struct Codec<Color> : CodecCalls<Color> {
  static const FieldCodec& Get() { return detail::ColorCodec(); }
};

template <ReflectedEnum E>
struct Codec<E> : CodecCalls<E> {
  static const FieldCodec& Get() {
    static const detail::EnumCodec codec(
        [] {
          std::vector<detail::EnumCodec::Entry> entries;
          for (const auto& e : EnumTraits<E>::Entries()) entries.push_back({e.name, static_cast<int64_t>(e.value)});
          return entries;
        }(),
        [](const void* p) { return static_cast<int64_t>(*static_cast<const E*>(p)); },
        [](void* p, int64_t v) { *static_cast<E*>(p) = static_cast<E>(v); });
    return codec;
  }
};

template <class T>
struct Codec<std::vector<T>> : CodecCalls<std::vector<T>> {
  static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no addressable elements");
  static const FieldCodec& Get() {
    using V = std::vector<T>;
    static const detail::ListCodec codec(
        Codec<T>::Get(),
        {[](const void* p) { return static_cast<const V*>(p)->size(); },
         [](void* p, size_t n) {
           auto& v = *static_cast<V*>(p);
           v.clear();
           v.resize(n);
         },
         [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; },
         [](const void* p, size_t i) -> const void* { return &(*static_cast<const V*>(p))[i]; }});
    return codec;
  }
};

template <class T>
struct Codec<std::map<std::string, T>> : CodecCalls<std::map<std::string, T>> {
  static const FieldCodec& Get() {
    using M = std::map<std::string, T>;
    static const detail::NamedMapCodec codec(
        Codec<T>::Get(),
        {[](void* p) { static_cast<M*>(p)->clear(); },
         [](void* p, const std::string& key) -> void* { return &(*static_cast<M*>(p))[key]; },
         [](const void* p, const std::function<void(const std::string&, const void*)>& each) {
           for (const auto& [k, e] : *static_cast<const M*>(p)) each(k, &e);
         }});
    return codec;
  }
};

// Plain records: any struct with a non-virtual VisitFields(FieldVisitor&).
template <class T>
concept PlainRecord = std::is_class_v<T> && !std::is_base_of_v<Tracked, T> &&
                      requires(T t, FieldVisitor& v) { t.VisitFields(v); };

template <PlainRecord T>
struct Codec<T> : CodecCalls<T> {
  static const FieldCodec& Get() {
    static const detail::RecordCodec codec([](void* p, FieldVisitor& v) { static_cast<T*>(p)->VisitFields(v); });
    return codec;
  }
};

template <class T>
struct Codec<Ref<T>> : CodecCalls<Ref<T>> {
  static const FieldCodec& Get() { return RefCodecFor<T>(); }
};

}  // namespace bw
