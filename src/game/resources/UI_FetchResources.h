#pragma once
// UI_FetchResources: on an interface image whose sprite is not kept in the scene. When enabled
// with getFromResources set, the image is not drawn until the sprite at Res_Path has loaded; then
// it is drawn and the object's animator plays "UI_ResFade" (when it has one). When disabled with
// getFromResources set, the image's sprite is cleared.
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace game {

class UI_FetchResources : public bw::Component {
  BW_COMPONENT(UI_FetchResources, bw::Component)
 public:
  bw::Ref<bw::UiImage> image;
  std::string FolderName = "OneTimeUI";
  bool getFromResources = false;
  std::string Res_Path;  // FolderName + "/" + sprite name
  BW_FIELDS(image, FolderName, getFromResources, Res_Path)

  // The load's completion: the image is drawn again and fades in.
  void Initialize();
  BW_METHODS(Initialize)

  // Authoring: Res_Path from FolderName and the current sprite's name; clear the sprite; take the
  // image on the same object.
  void SetResourcesPath_Editor();
  void RemoveImage_Ref();
  void setImageRef();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
