/*
 * Builds object trees from JSON for scenes, templates and copies, and writes trees back out. Each
 * build follows the same order: Builder::Build makes a detached tree and queues its references,
 * ResolveAll fills them in through a resolver that suits the source, and only then is the tree
 * handed to the world and refreshed. An error before the handover leaves the new tree unattached.
 * Clone takes the same road by writing the source to JSON and building from that. A LifecycleHold
 * spans building and resolving.
 */
#include "platform/scene/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/scene/CodecImpl.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {
namespace {

// Build refuses other keys before it reads anything else of the object. A key newly written by
// WriteObjectJson must be listed here as well, since Clone feeds that output back through Build.
const std::set<std::string> kObjectKeys{"name",       "active",   "layer",      "position", "rotation",
                                        "scale",      "components", "children", "template", "persistent"};

// How many objects deep a tree may be, counting through the templates it copies in. Building,
// copying and walking a tree recurse once per level; this keeps that far from the stack's end.
constexpr int kMaxObjectDepth = 256;

// Counts the object itself and its ancestors; null gives 0. A tree hung below a child of a root
// therefore starts at depth 2.
int DepthOf(const GameObject* object) {
  int depth = 0;
  for (; object; object = object->parent()) ++depth;
  return depth;
}

// Build can be called for several roots in turn, all sharing one context. ResolveAll comes after
// the last of them, while the trees are still alive, because the queued references hold addresses
// inside them.
class Builder {
 public:
  // `depth`: how many objects deep the tree being built starts; `templates`: the template files
  // being copied in around it, outermost first (a template that copies itself is an error).
  Builder(World& world, std::string file, int depth = 0, std::vector<std::string> templates = {})
      : world_(world), depth_(depth), templateChain_(std::move(templates)) {
    ctx_.file = std::move(file);
  }
  ReadContext& ctx() { return ctx_; }

  // Fills in every reference read by this builder and by the templates it copied in. A template's
  // reference is looked up below that template's root first, then with `outside` (the scene's
  // roots): so a template can name what sits beside it in the scene, and every lookup waits until
  // the whole tree exists. `ownScope` is set when this builder's own file is a template.
  Status ResolveAll(RefResolver& outside, GameObject* ownScope = nullptr);

  // Builds a detached tree. `parent` is where it will hang (for paths in messages).
  Result<std::unique_ptr<GameObject>> Build(const Json& j, const std::string& parentPath, bool isRoot) {
    // Until the name is known, errors show a question mark in its place, such as "Root/?". The
    // other two are reset because a previous object may have left them set.
    ctx_.objectPath = parentPath.empty() ? "?" : parentPath + "/?";
    ctx_.component.clear();
    ctx_.fieldStack.clear();
    // Tested before the level is counted: starting from 0, the 256th nested object passes and the
    // 257th fails.
    if (depth_ >= kMaxObjectDepth)
      return ctx_.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    DepthScope level(depth_);
    if (!j.is_object()) return ctx_.Fail("an object must be a JSON object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      return ctx_.Fail("object without a \"name\"");
    // Names are joined with '/' to form paths, so a name containing one could not be found again.
    std::string name = j["name"].get<std::string>();
    if (name.find('/') != std::string::npos) return ctx_.Fail("object name \"" + name + "\" contains '/'");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.objectPath = path;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) return ctx_.Fail("unknown object key \"" + it.key() + "\"");
    // Only BuildScene passes isRoot as true, so the key is also refused at the top of a template
    // file.
    if (j.contains("persistent") && !isRoot) return ctx_.Fail("only a root object can be \"persistent\"");

    std::unique_ptr<GameObject> object;
    // The object starts as a full copy of the template. Its own properties then override the
    // copy's, while its components and children are added to those the template brought.
    if (j.contains("template")) {
      if (!j["template"].is_string()) return ctx_.Fail("\"template\" must be a path");
      auto tpl = BuildTemplateTree(j["template"].get<std::string>(), parentPath);
      if (!tpl) return tpl.error();
      object = std::move(tpl.value());
      // The root of the copy carries the template file's name until here.
      object->SetName(name);
    } else {
      object = std::make_unique<GameObject>(world_, name);
    }
    // Must follow the template step, as the properties missing from the JSON keep the values the
    // object has at this point.
    if (auto s = ReadObjectProperties(j, *object); !s) return s.error();

    if (j.contains("components")) {
      const Json& list = j["components"];
      if (!list.is_array()) return ctx_.Fail("\"components\" must be a list");
      for (const Json& cj : list) {
        // Set again for each component, so that an error in a component without a usable type does
        // not name the previous one.
        ctx_.objectPath = path;
        ctx_.component.clear();
        ctx_.fieldStack.clear();
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          return ctx_.Fail("a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        auto component = ComponentRegistry::Create(type);
        if (!component) return ctx_.Fail("unknown component class \"" + type + "\"");
        ctx_.component = type;
        // The component is read and validated before the object owns it. Its reference fields are
        // still empty when ValidateFields runs, since they are filled only in ResolveAll.
        if (auto s = ReadFields(cj, *component, ctx_); !s) return s.error();
        if (auto s = component->ValidateFields(); !s) return ctx_.Fail(s.message());
        bool enabled = true;
        if (cj.contains("enabled")) {
          if (!cj["enabled"].is_boolean()) return ctx_.Fail("\"enabled\" must be true or false");
          enabled = cj["enabled"].get<bool>();
        }
        // The pointer is taken because ownership passes to the object, and the enabled switch is
        // set afterwards.
        Component* raw = object->AddComponent(std::move(component));
        raw->SetEnabled(enabled);
      }
    }
    if (j.contains("children")) {
      const Json& list = j["children"];
      if (!list.is_array()) return ctx_.Fail("\"children\" must be a list");
      for (const Json& child : list) {
        // The recursive call overwrites the context's object path and component. The local `path`
        // is used for each sibling, so nothing here depends on what a child left behind.
        auto built = Build(child, path, false);
        if (!built) return built.error();
        world_.AttachToParent(std::move(built.value()), object.get());
      }
    }
    return object;
  }

 private:
  // Counts one level for as long as Build runs; the destructor undoes it on each of the many early
  // returns.
  struct DepthScope {
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    int& depth_;
  };

  // Starts from the object's current values, so an absent key keeps what a template set or the
  // object's default. The setters run only after all the values have been read and checked, so a
  // failure leaves the object as it was.
  Status ReadObjectProperties(const Json& j, GameObject& o) {
    ctx_.component.clear();
    auto field = [&](const char* key, auto& value) -> Status {
      if (!j.contains(key)) return Ok();
      // Names the key for error messages during the read; these properties have no visitor to do
      // it.
      ctx_.fieldStack = {key};
      using T = std::decay_t<decltype(value)>;
      auto s = Codec<T>::ReadValue(j[key], value, ctx_);
      ctx_.fieldStack.clear();
      return s;
    };
    bool active = o.activeSelf();
    int layer = o.layer();
    Vec3 position = o.localPosition();
    float rotation = o.localRotation();
    Vec3 scale = o.localScale();
    if (auto s = field("active", active); !s) return s;
    if (auto s = field("layer", layer); !s) return s;
    if (j.contains("layer") && (layer < 0 || layer > 31)) return ctx_.Fail("layer must be 0 to 31");
    if (auto s = field("position", position); !s) return s;
    if (auto s = field("rotation", rotation); !s) return s;
    if (auto s = field("scale", scale); !s) return s;
    // The Vec3 codec fills a missing third number with 0, which suits a position but would flatten
    // a scale. So [2, 3] becomes (2, 3, 1).
    if (j.contains("scale") && j["scale"].size() == 2) scale.z = 1;
    o.SetActive(active);
    o.SetLayer(layer);
    o.SetLocalPosition(position);
    o.SetLocalRotation(rotation);
    o.SetLocalScale(scale);
    return Ok();
  }

  Result<std::unique_ptr<GameObject>> BuildTemplateTree(const std::string& templatePath, const std::string& parentPath);

  // The references of a template file copied in, waiting for the whole tree, and its copy's root.
  struct TemplateRefs {
    ReadContext refs;
    // Not owned: it points into the tree being built, so that tree must outlive the call to
    // ResolveAll.
    GameObject* root;
  };

  World& world_;
  ReadContext ctx_;
  // A flat list: the entries of templates inside templates are moved up into the outer builder.
  std::vector<TemplateRefs> templates_;
  int depth_;
  // Holds only the templates that enclose this point, so using one template twice side by side is
  // allowed.
  std::vector<std::string> templateChain_;
};

// Paths from the roots being built (a scene's), then from the world's roots.
class PathResolver : public RefResolver {
 public:
  PathResolver(World& world, std::vector<GameObject*> roots) : world_(world), roots_(std::move(roots)) {}
  // For "A/B/C" each new root named "A" is searched for "B/C". Several roots may share a name, so
  // a miss below one of them goes on to the next before the world is asked.
  GameObject* FindObject(const std::string& path) override {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (GameObject* r : roots_)
      if (r->name() == rootName) {
        GameObject* found = rest.empty() ? r : r->Find(rest);
        if (found) return found;
      }
    return world_.Find(path);
  }
  // Files refer to objects by path. Null here makes a "ptr" reference in a file fail to resolve.
  Tracked* MapPointer(size_t) override { return nullptr; }

 private:
  World& world_;
  std::vector<GameObject*> roots_;
};

// Paths below a template copy's root ("." is the root), then whatever `outside` finds.
class ScopedResolver : public RefResolver {
 public:
  ScopedResolver(GameObject& scope, RefResolver& outside) : scope_(scope), outside_(outside) {}
  GameObject* FindObject(const std::string& path) override {
    // The copy's own objects win over objects of the same path outside it, so several copies of a
    // template each refer to their own parts.
    if (GameObject* found = scope_.Find(path)) return found;
    return outside_.FindObject(path);
  }
  Tracked* MapPointer(size_t index) override { return outside_.MapPointer(index); }

 private:
  GameObject& scope_;
  RefResolver& outside_;
};

// Resolves this builder's own references first, then those of each copied template within its own
// scope. The first failure ends it. The template entries are dropped afterwards, because their
// root pointers are only good while the tree exists.
Status Builder::ResolveAll(RefResolver& outside, GameObject* ownScope) {
  if (ownScope) {
    ScopedResolver own(*ownScope, outside);
    if (auto s = ctx_.ResolveAll(own); !s) return s;
  } else if (auto s = ctx_.ResolveAll(outside); !s) {
    return s;
  }
  // A template inside a template skips the outer one's root: what a template's paths name does
  // not depend on which template it is copied into.
  for (auto& t : templates_) {
    ScopedResolver scoped(*t.root, outside);
    if (auto s = t.refs.ResolveAll(scoped); !s) return s;
  }
  templates_.clear();
  return Ok();
}

Result<std::unique_ptr<GameObject>> Builder::BuildTemplateTree(const std::string& templatePath,
                                                               const std::string& parentPath) {
  // Template A that holds B that holds A again fails with the whole chain in the message, before
  // the file is read a second time. Paths are compared as text.
  for (const std::string& outer : templateChain_)
    if (outer == templatePath) {
      std::string chain;
      for (const std::string& t : templateChain_) chain += t + " -> ";
      return ctx_.Fail("template " + templatePath + " copies itself (" + chain + templatePath + ")");
    }
  auto json = SceneLoader::ReadJsonFile(world_, templatePath);
  if (!json) return ctx_.Fail(json.message());
  std::vector<std::string> chain = templateChain_;
  chain.push_back(templatePath);
  // The template's root stands where this object does: one level up from the object's own.
  Builder inner(world_, templatePath, depth_ - 1, std::move(chain));
  // Receives the parent's path and not this object's, since the copy's root takes this object's
  // place in the tree.
  auto built = inner.Build(json.value(), parentPath, false);
  if (!built) return built.error();
  // The inner builder ends with this function, so its pending references move to this one. The
  // root's address stays good when `built` is returned, as only the owning pointer moves.
  templates_.push_back({std::move(inner.ctx_), built.value().get()});
  for (auto& t : inner.templates_) templates_.push_back(std::move(t));
  return built;
}

// Writes a tree in the form Build reads. Objects that came from a template are written out in
// full, without a "template" key. Reference fields follow the style set in the context.
Json WriteObjectJson(const GameObject& o, WriteContext& ctx) {
  Json j = Json::object();
  j["name"] = o.name();
  j["active"] = o.activeSelf();
  j["layer"] = o.layer();
  Vec3 p = o.localPosition(), s = o.localScale();
  j["position"] = Json::array({p.x, p.y, p.z});
  j["rotation"] = o.localRotation();
  j["scale"] = Json::array({s.x, s.y, s.z});
  Json components = Json::array();
  for (const auto& c : o.components()) {
    Json cj = Json::object();
    cj["type"] = c->TypeName();
    if (!c->enabled()) cj["enabled"] = false;
    Json fields = WriteFields(*c, ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
    components.push_back(std::move(cj));
  }
  if (!components.empty()) j["components"] = std::move(components);
  Json children = Json::array();
  // Children waiting to be destroyed are left out; MapTrees skips the same ones, so both must use
  // the same test.
  for (const auto& child : o.children())
    if (!child->destroyPending()) children.push_back(WriteObjectJson(*child, ctx));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

// Turns pointer-table indices back into targets for Clone. A target inside the copied tree becomes
// its counterpart in the copy; one outside it stays the original. The table is held by reference
// and must outlive the resolver.
class CloneResolver : public RefResolver {
 public:
  CloneResolver(const std::vector<Tracked*>& table, std::unordered_map<Tracked*, Tracked*> map)
      : table_(table), map_(std::move(map)) {}
  // Clone writes its references as indices, so there is no path to look up.
  GameObject* FindObject(const std::string&) override { return nullptr; }
  Tracked* MapPointer(size_t index) override {
    if (index >= table_.size()) return nullptr;
    auto it = map_.find(table_[index]);
    return it == map_.end() ? table_[index] : it->second;
  }

 private:
  const std::vector<Tracked*>& table_;
  std::unordered_map<Tracked*, Tracked*> map_;
};

// Pairs each object and component of the source with its copy, by position. With children A, B and
// C where B is waiting to be destroyed, the copy has only A and C: ci does not advance for B, so C
// is paired with the copy's child 1.
void MapTrees(const GameObject& src, GameObject& copy, std::unordered_map<Tracked*, Tracked*>& map) {
  map[const_cast<GameObject*>(&src)] = &copy;
  const auto& sc = src.components();
  const auto& cc = copy.components();
  for (size_t i = 0; i < sc.size() && i < cc.size(); ++i) map[sc[i].get()] = cc[i].get();
  size_t ci = 0;
  for (const auto& child : src.children()) {
    if (child->destroyPending()) continue;
    if (ci < copy.childCount()) MapTrees(*child, *copy.child(ci), map);
    ++ci;
  }
}

}  // namespace

// Parses a file once per world and path and returns a copy of the cached document, so a caller
// cannot alter the cache. Failures are not cached: the next call tries the file again.
Result<Json> SceneLoader::ReadJsonFile(World& world, const std::string& path) {
  auto& cache = world.contentCache();
  if (auto it = cache.find(path); it != cache.end()) return *it->second;
  std::ifstream in(world.AssetPath(path), std::ios::binary);
  if (!in) return MakeError(path + ": cannot open (looked in " + world.AssetPath(path).string() + ")");
  std::stringstream text;
  text << in.rdbuf();
  auto json = ParseJson(text.str());
  if (!json) return MakeError(path + ": " + json.message());
  auto parsed = std::make_shared<const Json>(std::move(json).value());
  cache[path] = parsed;
  return *parsed;
}

// Builds all the roots of a scene without adding them to the world. The caller passes the result
// to AdoptScene; until then the BuiltScene owns the roots.
Result<BuiltScene> SceneLoader::BuildScene(World& world, const std::string& path) {
  auto json = ReadJsonFile(world, path);
  if (!json) return json.error();
  const Json& j = json.value();
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    return MakeError(path + ": expected {\"name\": ..., \"objects\": [...]}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "objects") return MakeError(path + ": unknown scene key \"" + it.key() + "\"");
  if (j.contains("name") && !j["name"].is_string()) return MakeError(path + ": the scene \"name\" must be a text");
  BuiltScene scene;
  scene.name = j.contains("name") ? j["name"].get<std::string>() : path;
  World::LifecycleHold hold(world);
  Builder builder(world, path);
  std::vector<GameObject*> raw;
  // All the roots are built before any reference is resolved, so the first root can refer to
  // something in the last.
  for (const Json& o : j["objects"]) {
    auto built = builder.Build(o, "", true);
    if (!built) return built.error();
    bool persistent = o.contains("persistent") && o["persistent"].is_boolean() && o["persistent"].get<bool>();
    // Taken before ownership moves into the scene; the resolver needs the plain pointers.
    raw.push_back(built.value().get());
    scene.roots.emplace_back(std::move(built.value()), persistent);
  }
  PathResolver resolver(world, raw);
  if (auto s = builder.ResolveAll(resolver); !s) return s.error();
  return scene;
}

// Works in two passes, so that when the first root is refreshed all the others are already in the
// world.
void SceneLoader::AdoptScene(World& world, BuiltScene scene) {
  std::vector<GameObject*> raw;
  for (auto& [root, persistent] : scene.roots) {
    raw.push_back(root.get());
    world.AdoptRoot(std::move(root), persistent);
  }
  for (GameObject* r : raw) world.RefreshSubtree(*r);
}

// A scene that fails to build returns before anything is adopted.
Status SceneLoader::LoadScene(World& world, const std::string& path) {
  auto built = BuildScene(world, path);
  if (!built) return built.error();
  AdoptScene(world, std::move(built.value()));
  return Ok();
}

// Builds a template's JSON as a child of `parent`, or without a parent when that is null. `file`
// begins the template chain, so a file that copies itself is caught at its first nested use. The
// new root is passed as the scope, so paths are looked up below it before the world is searched.
Result<GameObject*> SceneLoader::BuildTemplate(World& world, const Json& object, const std::string& file,
                                               GameObject* parent) {
  GameObject* raw = nullptr;
  {
    World::LifecycleHold hold(world);
    Builder builder(world, file, DepthOf(parent), {file});
    auto built = builder.Build(object, parent ? parent->Path() : "", false);
    if (!built) return built.error();
    PathResolver outside(world, {});
    if (auto s = builder.ResolveAll(outside, built.value().get()); !s) return s.error();
    raw = built.value().get();
    // Attached only after its references are resolved, so a failure leaves the parent unchanged.
    world.AttachToParent(std::move(built.value()), parent);
  }
  // Runs after the block has ended the hold and the root is in its final place.
  world.RefreshSubtree(*raw);
  return raw;
}

Result<GameObject*> SceneLoader::InstantiateTemplateFile(World& world, const std::string& path, GameObject* parent) {
  auto json = ReadJsonFile(world, path);
  if (!json) return json.error();
  return BuildTemplate(world, json.value(), path, parent);
}

// Copies by writing the source to JSON and building a new tree from it. References travel as
// indices into wctx.pointers, so they do not depend on paths. The map must be made after the
// build, when the copies exist, and before ResolveAll, which uses it.
Result<GameObject*> SceneLoader::Clone(World& world, const GameObject& source, GameObject* parent) {
  WriteContext wctx;
  wctx.refStyle = WriteContext::RefStyle::PointerTable;
  Json j = WriteObjectJson(source, wctx);
  GameObject* raw = nullptr;
  {
    World::LifecycleHold hold(world);
    // The text stands in for a file name in error messages. The template chain stays empty because
    // the written JSON has no templates.
    Builder builder(world, "copy of " + source.Path(), DepthOf(parent));
    auto built = builder.Build(j, parent ? parent->Path() : "", false);
    if (!built) return built.error();
    std::unordered_map<Tracked*, Tracked*> map;
    MapTrees(source, *built.value(), map);
    CloneResolver resolver(wctx.pointers, std::move(map));
    if (auto s = builder.ResolveAll(resolver); !s) return s.error();
    raw = built.value().get();
    world.AttachToParent(std::move(built.value()), parent);
  }
  world.RefreshSubtree(*raw);
  return raw;
}

// Leaves the reference style at the context's default, whereas Clone selects the pointer table,
// whose indices mean nothing without the table.
Json SceneLoader::WriteObject(const GameObject& object) {
  WriteContext ctx;
  return WriteObjectJson(object, ctx);
}

}  // namespace bw
