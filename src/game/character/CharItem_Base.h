#pragma once
// CharItem_Base: one sprite-bearing object of the character that is shown or hidden as a whole
// (a lens, a hair style, a lipstick layer). Items belong to the holder of their slot
// (CharacterItems_InfoHolder); tasks and menu buttons reach them through the holder by item ID.
//
// Items whose sprite is not kept in the scene (getFromResources) are loaded by Res_Path, a
// resource-store path "folder/name" (see ResourcesLoader), before they are shown.
#include <functional>
#include <string>

#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class CharItem_Base : public bw::Component {
  BW_COMPONENT(CharItem_Base, bw::Component)
 public:
  using Callback = std::function<void()>;

  int ID = 0;                                  // item number within the slot = menu entry's item_ID
  bw::Ref<bw::SpriteRenderer> spriteRenderer;  // the renderer that shows the item; tasks paint on it
  bw::SpriteAsset spriteOrignal;               // authoring
  int itemType = 0;                            // item-menu kind listing this item (authoring preview)
  bool IsDownLoadableResource = false;         // authoring only
  bool isResourceReadyToPickUpfromMemory = false;
  std::string Type;                    // resource folder of the item's sprite
  std::string ImageNameWithExtention;  // authoring: folder + "/" + name + ".png"
  bool getFromResources = false;       // load the sprite by Res_Path before showing
  std::string Res_Path;                // Type + "/" + sprite name
  bw::SpriteAsset view;                // preview sprite (authoring)
  int itemID = 0;                      // menu position of the authoring preview
  BW_FIELDS(ID, spriteRenderer, spriteOrignal, itemType, IsDownLoadableResource, isResourceReadyToPickUpfromMemory,
            Type, ImageNameWithExtention, getFromResources, Res_Path, view, itemID)

  // Hooks, in the order of the game's item interface. The base does nothing unless noted.
  virtual void DownloadIfNotInMemory(Callback callback) {}
  virtual void DownloadIfNotInMemoryHighPriority(Callback callback) {}
  virtual void FeatuchFromInMemory(Callback callback) {}
  virtual bool IsResourceAvaliableInMemory() { return false; }
  virtual void Disable_dateDrasses() {}
  virtual void UpdateCurrentValues() {}
  virtual void Initilaize() { SetActive(); }  // base: shows the item's object
  virtual void Initilaize(int id) {}
  virtual void UpdateProgress() {}
  virtual void FinishedAlltasks() {}

  void SetActive();
  void SetDisable();

  // Authoring: step the preview position.
  void B() { --itemID; }
  void N() { ++itemID; }
};

}  // namespace game
