#pragma once
// Scene and template files. A scene file:
//   { "name": "Game", "objects": [ OBJECT, ... ] }
// An OBJECT:
//   { "name": "Character", "active": true, "layer": 0, "position": [0, 0.4, 0], "rotation": 0,
//     "scale": [1, 1], "persistent": false,
//     "components": [ { "type": "Character", "enabled": true, "DarkColorTone": false, ... } ],
//     "children": [ OBJECT, ... ] }
// or one that copies a template file and may override name, active, layer and transform and add
// components and children: { "name": "Level_DIY", "template": "templates/diy_level.json" }.
// A template file holds one OBJECT. References are {"ref": "Path/Of/Object", "type": "Class"}:
// in a scene file the path starts at a root object; in a template file it starts below the
// template's root ("." is the root itself), and a path that names nothing there is looked up from
// the scene's roots once the whole scene is built, so a template can name an object beside it in the
// scene, or inside another template copied into the scene. (A template copied in while the game
// runs looks outside itself from the world's roots.)
// Every mistake is an error naming the file, the object path and the field. Files are parsed by
// ParseJson (storage/JsonParse.h: at most 256 levels of JSON, numbers a double can hold); objects
// nest at most 256 deep, counted through the templates they copy in, and a template that copies
// itself, directly or through others, is an error naming the chain.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/JsonFwd.h"

namespace bw {

class GameObject;
class World;

// A scene built off to the side: every object exists and every reference is resolved, but no
// lifecycle hook has run yet.
struct BuiltScene {
  std::string name;
  std::vector<std::pair<std::unique_ptr<GameObject>, bool>> roots;  // root, persistent
};

class SceneLoader {
 public:
  // Builds the scene's objects as roots of the active scene and wakes them.
  static Status LoadScene(World& world, const std::string& path);
  static Result<BuiltScene> BuildScene(World& world, const std::string& path);
  static void AdoptScene(World& world, BuiltScene scene);
  // Builds one object tree from parsed JSON under `parent`, resolving references relative to its root.
  static Result<GameObject*> BuildTemplate(World& world, const Json& object, const std::string& file,
                                           GameObject* parent);
  static Result<GameObject*> InstantiateTemplateFile(World& world, const std::string& path, GameObject* parent);
  static Result<GameObject*> Clone(World& world, const GameObject& source, GameObject* parent);
  // Writes an object tree back out in the scene-file form (references as paths).
  static Json WriteObject(const GameObject& object);

  // Parsed files are kept, so a template copied many times is read once.
  static Result<Json> ReadJsonFile(World& world, const std::string& path);
};

}  // namespace bw
