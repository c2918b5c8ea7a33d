#pragma once
// The plain item kinds of the character: maskable and replaceable layers, items that load their
// sprite from the resource store, dating clothes with their clothing groups, and the skin with its
// eye state. The makeup mask items are in CharItem_MakeUpMasks.h.
#include <vector>

#include "game/character/CharItem_Base.h"
#include "game/common/CharacterItems.h"
#include "platform/render/Animator.h"

namespace game {

// A layer that masking tasks paint on. Shows itself like the base.
class CharItem_Maskable : public CharItem_Base {
  BW_COMPONENT(CharItem_Maskable, CharItem_Base)
};

// A layer replaced by the menu's choice. Shows itself like the base.
class CharItem_Replaceable : public CharItem_Base {
  BW_COMPONENT(CharItem_Replaceable, CharItem_Base)
 public:
  // Authoring: Res_Path = Type + "/" + the current sprite's file name without folder or extension.
  void SetResourcesPath_Editor();
  // Authoring: ImageNameWithExtention = Type + "/" + sprite name + ".png".
  void UpdatesSpritename();
  // Authoring: replaces the folder part (text before the first "/") of ImageNameWithExtention by Type.
  void CorrectSpritename();
  // Authoring: re-finds the first sprite renderer below the item.
  void UpdatesSprites();
};

// An item that, when getFromResources is set, loads its sprite by Res_Path whenever it is shown
// (and whenever its object is enabled) and shows its object when the load reports completion.
// An item whose renderer already holds the sprite of Res_Path is shown at once without a request:
// asking the loader twice in a row would release the sprites of every other slot (the loader
// releases what it handed out when one requester asks twice), so a hair that was shown lost its
// sprite as soon as a shirt was shown.
class CharItem_Info : public CharItem_Base {
  BW_COMPONENT(CharItem_Info, CharItem_Base)
 public:
  using CharItem_Base::Initilaize;
  void Initilaize() override;
  void SetResourcesPath_Editor();
  void RemoveSprite_Ref();          // authoring: clears the renderer's sprite
  void RemoveBigPreviewSprites();   // authoring: clears spriteOrignal and view

 protected:
  void OnEnable() override;
};

// Dating clothes: showing one hides the clothing groups of every dating-clothes item of its
// holder, then shows its own.
class CharItem_Replaceable_DatingClothes : public CharItem_Base {
  BW_COMPONENT(CharItem_Replaceable_DatingClothes, CharItem_Base)
 public:
  std::vector<bw::Ref<bw::GameObject>> ClothesCollection;
  BW_FIELDS(ClothesCollection)

  using CharItem_Base::Initilaize;
  void Initilaize() override;
  void Disable_dateDrasses() override;  // hides every object of ClothesCollection
};

// The face skin. Showing it applies eyesState to the skin's animator (found on the same object
// and cached): Blinking sets the boolean "Blinking"; Open and Close clear it and play the state of
// that name; None changes nothing. Without an animator, only the object is shown.
class Skin : public CharItem_Base {
  BW_COMPONENT(Skin, CharItem_Base)
 public:
  EyesState eyesState = EyesState::None;
  bw::Ref<bw::Animator> animator;  // cached animation controller
  BW_FIELDS(eyesState, animator)

  using CharItem_Base::Initilaize;
  void Initilaize() override;
  void SetResourcesPath_Editor();
};

}  // namespace game
