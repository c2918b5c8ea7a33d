#pragma once
// FromResources: on a sprite object whose sprite is not kept in the scene. When the object is
// enabled and getFromResources is set, the sprite at Res_Path is loaded into spriteRenderer (the
// object's name is the requester) and the object is shown when the load completes. When the object
// is disabled the renderer's sprite is cleared (also when getFromResources is false).
#include <string>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class FromResources : public bw::Component {
  BW_COMPONENT(FromResources, bw::Component)
 public:
  bw::Ref<bw::SpriteRenderer> spriteRenderer;
  std::string Type;  // resource folder
  bool getFromResources = false;
  std::string Res_Path;  // Type + "/" + sprite name
  BW_FIELDS(spriteRenderer, Type, getFromResources, Res_Path)

  // Shows its object (the load's completion).
  void Initialize();
  BW_METHODS(Initialize)

  // Authoring: Res_Path from Type and the current sprite's name; clear the sprite; take the
  // renderer on the same object.
  void SetResourcesPath_Editor();
  void RemoveSprite_Ref();
  void setSpritRenderer();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The sprite name of an asset path: the file name without folder or extension.
std::string SpriteNameOf(const std::string& assetPath);

}  // namespace game
