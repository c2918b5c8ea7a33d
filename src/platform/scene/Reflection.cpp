#include "platform/scene/Reflection.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "platform/scene/World.h"

namespace bw {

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

Status ReadContext::ResolveAll(RefResolver& resolver) {
  // Resolving may not add more; take the list so a failure leaves nothing half-pending.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending)
    if (auto s = p(resolver); !s) return s;
  return Ok();
}

namespace {

class ReadVisitor : public FieldVisitor {
 public:
  ReadVisitor(const Json& json, ReadContext& ctx) : json_(json), ctx_(ctx) {}
  void Visit(const char* name, FieldRef field) override {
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
    ctx_.fieldStack.push_back(name);
    status_ = field.codec->Read(*it, field.ptr, ctx_);
    ctx_.fieldStack.pop_back();
  }
  Status Finish(const std::set<std::string>& allowedExtra) {
    if (!status_) return status_;
    if (ctx_.mode == ReadMode::Tolerant) return Ok();
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      if (seen_.count(it.key()) || allowedExtra.count(it.key())) continue;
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

class WriteVisitor : public FieldVisitor {
 public:
  explicit WriteVisitor(WriteContext& ctx) : ctx_(ctx) {}
  void Visit(const char* name, FieldRef field) override { out[name] = field.codec->Write(field.ptr, ctx_); }
  Json out = Json::object();

 private:
  WriteContext& ctx_;
};

}  // namespace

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
  return std::move(v.out);
}

namespace detail {

std::string Quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

Json ShortestFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  auto printed = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  std::from_chars(text, printed.ptr, widened);
  return widened;
}

bool FitsFloat(double value) {
  // Below FLT_MAX plus half a step of the last float, the nearest float is FLT_MAX; at or above it
  // the conversion gives infinity.
  const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  return !std::isfinite(value) || std::fabs(value) < limit;
}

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

Component* PickComponent(GameObject* object, const std::string& type, const std::function<bool(Component*)>& fits) {
  for (const auto& c : object->components())
    if (fits(c.get()) && (type.empty() || type == c->TypeName())) return c.get();
  return nullptr;
}

Json WriteRefJson(Tracked* target, WriteContext& ctx) {
  if (!target) return nullptr;
  if (ctx.refStyle == WriteContext::RefStyle::PointerTable) return Json{{"ptr", ctx.AddPointer(target)}};
  if (auto* obj = dynamic_cast<GameObject*>(target)) return Json{{"ref", obj->Path()}};
  if (auto* c = dynamic_cast<Component*>(target))
    return Json{{"ref", c->gameObject()->Path()}, {"type", c->TypeName()}};
  return nullptr;
}

}  // namespace detail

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

Status Codec<Color>::ReadValue(const Json& j, Color& v, ReadContext& ctx) {
  if (j.is_string()) {
    if (Color::FromHex(j.get<std::string>().c_str(), v)) return Ok();
    return ctx.Fail("bad colour \"" + j.get<std::string>() + "\" (use #RRGGBB or #RRGGBBAA)");
  }
  float f[4] = {1, 1, 1, 1};
  if (auto s = ReadFloats(j, f, 3, 4, ctx); !s) return s;
  v = Color(f[0], f[1], f[2], f[3]);
  return Ok();
}

Json Codec<Color>::WriteValue(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace bw
