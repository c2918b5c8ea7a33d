/*
 * Converts C++ fields to JSON and back through one codec per field type. ReadFieldsImpl and
 * WriteFieldsImpl run a visitor over an object's fields, and the visitor hands each field's
 * address to its codec; list, map and record codecs call further codecs for what they hold. The
 * ReadContext travels through all reads and its fieldStack names the current place for error
 * messages. References need two phases: RefCodecBase::Read clears the field and defers a closure,
 * and ReadContext::ResolveAll runs the closures later, when the targets can be looked up. Field
 * addresses must therefore stay valid until that second call.
 */
#include "platform/scene/Reflection.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/scene/CodecImpl.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/World.h"

namespace bw {

// Joins the parts that are set, from file down to field. A fieldStack of "items", "[2]", "color"
// gives items[2].color: a dot goes before each part except the first and those that start with a
// bracket.
std::string ReadContext::Where() const {
  std::string w = file.empty() ? std::string("<memory>") : file;
  if (!objectPath.empty()) w += ": object \"" + objectPath + "\"";
  if (!component.empty()) w += ", component " + component;
  if (!fieldStack.empty()) {
    std::string f;
    for (const auto& part : fieldStack) {
      if (!f.empty() && part[0] != '[') f += ".";
      f += part;
    }
    w += ", field \"" + f + "\"";
  }
  return w;
}

// Runs the deferred closures in the order they were queued and stops at the first failure; the
// closures after it are dropped, not kept for another call.
Status ReadContext::ResolveAll(RefResolver& resolver) {
  // Resolving may not add more; take the list so a failure leaves nothing half-pending.
  auto pending = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  pending_.clear();
  for (auto& p : pending)
    if (auto s = p(resolver); !s) return s;
  return Ok();
}

namespace {

// Reads one JSON object into the fields it is shown. The first failure is kept in status_ and
// turns later visits into no-ops, because a visit cannot return an error itself. Finish must be
// called after the last visit, once seen_ holds all field names.
class ReadVisitor : public FieldVisitor {
 public:
  ReadVisitor(const Json& json, ReadContext& ctx) : json_(json), ctx_(ctx) {}
  void Visit(const char* name, FieldRef field) override {
    // Recorded before any early return, so a field that is skipped or null still counts as known
    // in Finish.
    seen_.insert(name);
    if (!status_) return;
    // A component's "type" and "enabled" keys belong to the loader (its class and switch); a
    // field of the same name (Image's `type`) is not read from them, and keeps its default.
    if (ctx_.fieldStack.empty() && !ctx_.component.empty() &&
        (std::string_view(name) == "type" || std::string_view(name) == "enabled"))
      return;
    auto it = json_.find(name);
    if (it == json_.end()) return;  // absent fields keep their defaults
    if (it->is_null() && ctx_.mode == ReadMode::Tolerant) return;
    // The push and pop stay paired even when the read fails. ReadFieldsImpl relies on this when it
    // looks at fieldStack again after the visit.
    ctx_.fieldStack.push_back(name);
    status_ = field.codec->Read(*it, field.ptr, ctx_);
    ctx_.fieldStack.pop_back();
  }
  // Returns the first read error, or else, in the strict mode, refuses a key that no field claimed
  // and that is not in allowedExtra.
  Status Finish(const std::set<std::string>& allowedExtra) {
    if (!status_) return status_;
    if (ctx_.mode == ReadMode::Tolerant) return Ok();
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      if (seen_.count(it.key()) || allowedExtra.count(it.key())) continue;
      // The unknown key goes on the stack while the error is made, so that the reported location
      // includes it.
      ctx_.fieldStack.push_back(it.key());
      auto err = ctx_.Fail("unknown field");
      ctx_.fieldStack.pop_back();
      return err;
    }
    return Ok();
  }

 private:
  const Json& json_;
  ReadContext& ctx_;
  std::set<std::string> seen_;
  Status status_;
};

// Collects each field's JSON under its name. Two fields with the same name share one key, and the
// later one visited wins.
class WriteVisitor : public FieldVisitor {
 public:
  explicit WriteVisitor(WriteContext& ctx) : ctx_(ctx) {}
  void Visit(const char* name, FieldRef field) override { out[name] = field.codec->Write(field.ptr, ctx_); }
  Json out = Json::object();

 private:
  WriteContext& ctx_;
};

}  // namespace

// The visit callback must show the fields synchronously, as the visitor lives only for this call.
// An empty fieldStack together with a component name means the top level of a component; only
// there are "type" and "enabled" accepted without a field. In a record nested in a component the
// stack holds the outer field, so the same keys are ordinary ones.
Status ReadFieldsImpl(const Json& json, ReadContext& ctx, const std::function<void(FieldVisitor&)>& visit) {
  if (!json.is_object()) return ctx.Fail("expected an object, found " + detail::JsonKind(json));
  ReadVisitor v(json, ctx);
  visit(v);
  static const std::set<std::string> none;
  static const std::set<std::string> componentKeys{"type", "enabled"};
  return v.Finish(ctx.fieldStack.empty() && !ctx.component.empty() ? componentKeys : none);
}

Json WriteFieldsImpl(WriteContext& ctx, const std::function<void(FieldVisitor&)>& visit) {
  WriteVisitor v(ctx);
  visit(v);
  // A member of a local is not moved implicitly on return, so the move avoids copying the whole
  // object.
  return std::move(v.out);
}

namespace detail {

// Only adds the quotation marks; quotes inside the text are not escaped, so this suits messages
// and not JSON output.
std::string Quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// Widens a float to the double that has the same short decimal form. Casting 0.1f directly would
// be written as 0.10000000149011612; printing it as "0.1" and parsing that as a double writes 0.1,
// which still reads back as the same float.
Json ShortestFloat(float value) {
  // Infinity and NaN have no digits to shorten and pass through as they are.
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  auto printed = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  std::from_chars(text, printed.ptr, widened);
  return widened;
}

// Tells whether a double can become a float without turning into infinity. 1e39 does not fit,
// while a value a hair above FLT_MAX does, since it rounds down to it. Infinities and NaN count as
// fitting because the conversion keeps them.
bool FitsFloat(double value) {
  // Below FLT_MAX plus half a step of the last float, the nearest float is FLT_MAX; at or above it
  // the conversion gives infinity.
  const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  return !std::isfinite(value) || std::fabs(value) < limit;
}

// Gives the words used after "found" in error messages. The three number types the JSON library
// tells apart are one kind to whoever edits the file.
std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a number";
    default: return "an unexpected value";
  }
}

// Changes path, type and pointerIndex only for keys that are present, so the caller must pass
// empty strings and a negative index. The final check depends on that to notice a reference that
// has neither "ref" nor "ptr". A known key with a value of the wrong type is refused like an
// unknown key.
Status ParseRefJson(const Json& j, ReadContext& ctx, bool& isNull, std::string& path, std::string& type,
                    long& pointerIndex) {
  isNull = false;
  if (j.is_null()) {
    isNull = true;
    return Ok();
  }
  if (!j.is_object()) return ctx.Fail("expected a reference {\"ref\": \"Path\"}, found " + JsonKind(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "ref" && it->is_string()) {
      path = it->get<std::string>();
    } else if (it.key() == "type" && it->is_string()) {
      type = it->get<std::string>();
    } else if (it.key() == "ptr" && it->is_number_unsigned()) {
      pointerIndex = static_cast<long>(it->get<uint64_t>());
    } else {
      return ctx.Fail("bad reference key \"" + it.key() + "\" (use \"ref\" and optionally \"type\")");
    }
  }
  if (path.empty() && pointerIndex < 0) return ctx.Fail("reference without \"ref\"");
  return Ok();
}

// An index of zero or more takes precedence over the path. The caller passes in `where` because
// this runs after reading, when the context no longer describes the field.
Result<Tracked*> ResolveRefTarget(RefResolver& r, const std::string& path, long pointerIndex,
                                  const std::string& where) {
  if (pointerIndex >= 0) {
    Tracked* t = r.MapPointer(static_cast<size_t>(pointerIndex));
    if (!t) return MakeError(where + ": reference to an object that no longer exists");
    return t;
  }
  GameObject* obj = r.FindObject(path);
  if (!obj) return MakeError(where + ": reference \"" + path + "\" resolves to nothing");
  return static_cast<Tracked*>(obj);
}

// Takes the first match in the object's component order. An empty type leaves the choice to `fits`
// alone; otherwise the class name must match exactly as well. The object keeps ownership of the
// result.
Component* PickComponent(GameObject* object, const std::string& type, bool (*fits)(Component*)) {
  for (const auto& c : object->components())
    if (fits(c.get()) && (type.empty() || type == c->TypeName())) return c.get();
  return nullptr;
}

// In the pointer-table style the target becomes an index, which works even if its path is
// ambiguous. Otherwise an object is written as its path, and a component as its object's path plus
// its class name, which PickComponent uses to find it again.
Json WriteRefJson(Tracked* target, WriteContext& ctx) {
  if (!target) return nullptr;
  if (ctx.refStyle == WriteContext::RefStyle::PointerTable) return Json{{"ptr", ctx.AddPointer(target)}};
  if (auto* obj = dynamic_cast<GameObject*>(target)) return Json{{"ref", obj->Path()}};
  if (auto* c = dynamic_cast<Component*>(target))
    return Json{{"ref", c->gameObject()->Path()}, {"type", c->TypeName()}};
  return nullptr;
}

}  // namespace detail

// Writes only as many entries of `out` as the list has, so `out` needs room for maxCount and the
// caller fills in defaults for the optional tail. On a failure part of `out` may already be
// overwritten, which is why the codecs here read into a local array first.
Status ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    return ctx.Fail("expected a list of " + std::to_string(minCount) +
                    (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected numbers, found " + detail::JsonKind(j[i]));
    out[i] = j[i].get<float>();
  }
  return Ok();
}

namespace detail {

namespace {

struct BoolField final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    if (!j.is_boolean()) return ctx.Fail("expected true or false, found " + JsonKind(j));
    *static_cast<bool*>(p) = j.get<bool>();
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override { return *static_cast<const bool*>(p); }
};

// Goes through double for the checks, so 3.0 is accepted as 3, while 3.5 fails the floor test and
// 300 fails the range test of an 8-bit field. The value itself is taken as an integer when the
// JSON holds one, because a double is exact only up to 2^53.
template <class T>
struct IntegerField final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    if (!j.is_number()) return ctx.Fail("expected an integer, found " + JsonKind(j));
    double d = j.get<double>();
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      return ctx.Fail("expected an integer in range, found " + j.dump());
    *static_cast<T*>(p) = static_cast<T>(j.is_number_integer() ? j.get<int64_t>() : static_cast<int64_t>(d));
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override { return *static_cast<const T*>(p); }
};

template <class T>
struct FloatField final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    if (!j.is_number()) return ctx.Fail("expected a number, found " + JsonKind(j));
    // Only the float version needs the range test: a double field takes the JSON number at its own
    // precision.
    if constexpr (std::is_same_v<T, float>)
      if (!FitsFloat(j.get<double>())) return ctx.Fail("number out of range " + j.dump());
    *static_cast<T*>(p) = j.get<T>();
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override {
    // A double is already in the JSON library's own number type and needs no shortening.
    if constexpr (std::is_same_v<T, float>)
      return ShortestFloat(*static_cast<const T*>(p));
    else
      return *static_cast<const T*>(p);
  }
};

struct StringField final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    if (!j.is_string()) return ctx.Fail("expected a text, found " + JsonKind(j));
    *static_cast<std::string*>(p) = j.get<std::string>();
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override { return *static_cast<const std::string*>(p); }
};

// Needs exactly two numbers. The field is assigned after the whole list has been read, so a bad
// list leaves it untouched.
struct Vec2Field final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    float f[2] = {0, 0};
    if (auto s = ReadFloats(j, f, 2, 2, ctx); !s) return s;
    *static_cast<Vec2*>(p) = {f[0], f[1]};
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override {
    const auto& v = *static_cast<const Vec2*>(p);
    return Json::array({v.x, v.y});
  }
};

struct Vec3Field final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    // The third number is optional: [1, 2] reads as (1, 2, 0).
    float f[3] = {0, 0, 0};
    if (auto s = ReadFloats(j, f, 2, 3, ctx); !s) return s;
    *static_cast<Vec3*>(p) = {f[0], f[1], f[2]};
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override {
    const auto& v = *static_cast<const Vec3*>(p);
    return Json::array({v.x, v.y, v.z});
  }
};

// Reads either a hex text or a list of three or four numbers; writing gives the four-number list
// whichever form was read.
struct ColorField final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    auto& v = *static_cast<Color*>(p);
    if (j.is_string()) {
      if (Color::FromHex(j.get<std::string>().c_str(), v)) return Ok();
      return ctx.Fail("bad colour \"" + j.get<std::string>() + "\" (use #RRGGBB or #RRGGBBAA)");
    }
    // Alpha keeps this 1 when the list has three numbers, so [1, 0, 0] is an opaque red.
    float f[4] = {1, 1, 1, 1};
    if (auto s = ReadFloats(j, f, 3, 4, ctx); !s) return s;
    v = Color(f[0], f[1], f[2], f[3]);
    return Ok();
  }
  Json Write(const void* p, WriteContext&) const override {
    const auto& v = *static_cast<const Color*>(p);
    return Json::array({v.r, v.g, v.b, v.a});
  }
};

}  // namespace

// Like the other codec getters, hands out one shared object built on the first call, so it is
// ready even if static setup in another source file asks for it. The reference stays valid for the
// life of the program's static objects.
const FieldCodec& BoolCodec() {
  static const BoolField codec;
  return codec;
}

// Chooses by size in bytes and sign, so distinct C++ types of the same width share a codec. Sizes
// other than 1, 2 and 4 get the 64-bit one. The cast in each case gives both branches of the
// conditional a common type.
const FieldCodec& IntegerCodec(size_t size, bool isSigned) {
  static const IntegerField<int8_t> i8;
  static const IntegerField<int16_t> i16;
  static const IntegerField<int32_t> i32;
  static const IntegerField<int64_t> i64;
  static const IntegerField<uint8_t> u8;
  static const IntegerField<uint16_t> u16;
  static const IntegerField<uint32_t> u32;
  static const IntegerField<uint64_t> u64;
  switch (size) {
    case 1: return isSigned ? static_cast<const FieldCodec&>(i8) : u8;
    case 2: return isSigned ? static_cast<const FieldCodec&>(i16) : u16;
    case 4: return isSigned ? static_cast<const FieldCodec&>(i32) : u32;
    default: return isSigned ? static_cast<const FieldCodec&>(i64) : u64;
  }
}

const FieldCodec& FloatCodec(size_t size) {
  static const FloatField<float> f;
  static const FloatField<double> d;
  return size == sizeof(float) ? static_cast<const FieldCodec&>(f) : d;
}

const FieldCodec& StringCodec() {
  static const StringField codec;
  return codec;
}
const FieldCodec& Vec2Codec() {
  static const Vec2Field codec;
  return codec;
}
const FieldCodec& Vec3Codec() {
  static const Vec3Field codec;
  return codec;
}
const FieldCodec& ColorCodec() {
  static const ColorField codec;
  return codec;
}

// Accepts a listed name or a listed number and stores the entry's value through set_. Names are
// compared exactly, including case. A number such as 1.0 is not an integer in the JSON and is
// refused.
Status EnumCodec::Read(const Json& j, void* field, ReadContext& ctx) const {
  if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    for (const auto& e : entries_)
      if (name == e.name) {
        set_(field, e.value);
        return Ok();
      }
    return ctx.Fail(Quoted(name) + " is not a value of this enumeration");
  }
  if (j.is_number_integer()) {
    auto n = j.get<int64_t>();
    for (const auto& e : entries_)
      if (e.value == n) {
        set_(field, e.value);
        return Ok();
      }
    return ctx.Fail(std::to_string(n) + " is not a value of this enumeration");
  }
  return ctx.Fail("expected an enumeration name or number, found " + JsonKind(j));
}

// Prefers the name. If two entries share a value, the one listed first is written; a value without
// an entry is written as a plain number.
Json EnumCodec::Write(const void* field, WriteContext&) const {
  int64_t v = get_(field);
  for (const auto& e : entries_)
    if (e.value == v) return std::string(e.name);
  return v;
}

Status ListCodec::Read(const Json& j, void* field, ReadContext& ctx) const {
  if (!j.is_array()) return ctx.Fail("expected a list, found " + JsonKind(j));
  // The list gets its final size before any element is read. Reference elements defer closures
  // that hold the element's address, and growing the list during the loop could move elements
  // already read. The old content is gone even if a later element fails.
  ops_.reset(field, j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i].is_null() && ctx.mode == ReadMode::Tolerant) continue;  // keeps the default element
    // The bracketed index is joined to the field name without a dot by ReadContext::Where, as in
    // items[2].
    ctx.fieldStack.push_back("[" + std::to_string(i) + "]");
    auto s = element_.Read(j[i], ops_.at(field, i), ctx);
    ctx.fieldStack.pop_back();
    if (!s) return s;
  }
  return Ok();
}

Json ListCodec::Write(const void* field, WriteContext& ctx) const {
  Json out = Json::array();
  size_t n = ops_.size(field);
  for (size_t i = 0; i < n; ++i) out.push_back(element_.Write(ops_.atConst(field, i), ctx));
  return out;
}

// Replaces the map's content with the JSON object's entries. An element that holds a reference
// keeps the address given by ops_.slot until resolving, so adding further slots must not move the
// earlier ones.
Status NamedMapCodec::Read(const Json& j, void* field, ReadContext& ctx) const {
  if (!j.is_object()) return ctx.Fail("expected an object of named values, found " + JsonKind(j));
  ops_.clear(field);
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.fieldStack.push_back(it.key());
    auto s = element_.Read(it.value(), ops_.slot(field, it.key()), ctx);
    ctx.fieldStack.pop_back();
    if (!s) return s;
  }
  return Ok();
}

Json NamedMapCodec::Write(const void* field, WriteContext& ctx) const {
  Json out = Json::object();
  ops_.forEach(field, [&](const std::string& key, const void* e) { out[key] = element_.Write(e, ctx); });
  return out;
}

// Nested records go through the same visitor as components. The enclosing field is on fieldStack
// by then, so errors show the full field path.
Status RecordCodec::Read(const Json& j, void* field, ReadContext& ctx) const {
  return ReadFieldsImpl(j, ctx, [&](FieldVisitor& v) { visit_(field, v); });
}

Json RecordCodec::Write(const void* field, WriteContext& ctx) const {
  // Visiting needs a mutable record; writing only reads through it.
  return WriteFieldsImpl(ctx, [&](FieldVisitor& v) { visit_(const_cast<void*>(field), v); });
}

// Delegates to the codec of one member, found inside the field through projectConst_.
Json MemberCodec::Write(const void* field, WriteContext& ctx) const { return member_.Write(projectConst_(field), ctx); }

// Checks the form of the reference now and looks up its target later, since the target may be
// built after this field. The closure keeps this codec and the field's address, so both must stay
// in place until ResolveAll has run.
Status RefCodecBase::Read(const Json& j, void* field, ReadContext& ctx) const {
  bool isNull = false;
  std::string path, type;
  long index = -1;
  if (auto s = ParseRefJson(j, ctx, isNull, path, type, index); !s) return s;
  // Until it is resolved the field is empty and not left at a stale target; for a JSON null this
  // is already the final result.
  Clear(field);
  if (isNull) return Ok();
  // Captured as text now, because the context will describe some other object by the time the
  // closure runs.
  std::string where = ctx.Where();
  ctx.Defer([this, field, path, type, index, where](RefResolver& r) -> Status {
    auto target = ResolveRefTarget(r, path, index, where);
    if (!target) return target.error();
    // Point returns false when the target does not suit the field. The message then depends on
    // whether the field wanted an object or a component.
    if (Point(field, target.value(), type)) return Ok();
    if (WantsObject()) return MakeError(where + ": reference does not point at an object");
    return MakeError(where + ": reference \"" + path + "\" has no component of the expected type" +
                     (type.empty() ? std::string() : " " + type));
  });
  return Ok();
}

Json RefCodecBase::Write(const void* field, WriteContext& ctx) const { return WriteRefJson(Target(field), ctx); }

namespace {
// A Ref field of a class whose .cpp registered no codec: a read is a content error naming the
// field, a write gives null. Both say what to add.
struct MissingRefCodec final : FieldCodec {
  static constexpr const char* kWhat =
      "the referenced class has no reference codec (its .cpp needs BW_REGISTER_COMPONENT or BW_REF_TYPE)";
  Status Read(const Json&, void*, ReadContext& ctx) const override { return ctx.Fail(kWhat); }
  Json Write(const void*, WriteContext&) const override {
    Log::Error("writing a reference: ", kWhat);
    return nullptr;
  }
};
// Kept inside a function so that the map exists before its first use, even when registrations run
// during the static setup of other source files.
std::unordered_map<const void*, const FieldCodec*>& RefCodecs() {
  static std::unordered_map<const void*, const FieldCodec*> codecs;
  return codecs;
}
}  // namespace

// An unregistered key still gives a usable codec, whose reads fail with an explanation, so callers
// have no null to check.
const FieldCodec& RefCodecByKey(const void* key) {
  static const MissingRefCodec missing;
  auto it = RefCodecs().find(key);
  return it == RefCodecs().end() ? static_cast<const FieldCodec&>(missing) : *it->second;
}

// Stores the address only, so the codec must live as long as the table is used. A second
// registration under the same key replaces the first. The constant result lets a static variable's
// initialiser make the call.
bool RegisterRefCodec(const void* key, const FieldCodec& codec) {
  RefCodecs()[key] = &codec;
  return true;
}

}  // namespace detail

}  // namespace bw

// References to any object or any component, and to the engine's base classes.
BW_REF_TYPE(bw::GameObject)
BW_REF_TYPE(bw::Component)
