#pragma once
// The item buttons. Each applies its entry its own way; ButtonPressed, the lock states and the
// analytics record are the base's (UI_ItemSelection_Base) unless said otherwise. "Entry" is the
// entry of the button's own sub-menu at position ID; "highlight" moves the sub-menu's selection
// (frame and lift) to the button.
#include <string>

#include "game/common/GameEvent.h"
#include "game/menus/UI_ItemSelection_Base.h"
#include "platform/render/SpriteAsset.h"

namespace game {

// Lens slot(s) by the character's eyelense_SelectionOption (Mirror: both eyes, Only_Left,
// OnlyRight), after the highlight; then Next.
class EyeLenses_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(EyeLenses_Button, UI_ItemSelection_Base)
 public:
  void ActivateItem() override;
};

// Colour buttons: the character's colour targets take the entry's ColorToon (opaque). No highlight
// of the selection frame, no Next.
class Eye_ColorShaders_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(Eye_ColorShaders_Button, UI_ItemSelection_Base)
 public:
  void ActivateItem() override;
};
class EyeBrows_ColorShaders_Button : public Eye_ColorShaders_Button {
  BW_COMPONENT(EyeBrows_ColorShaders_Button, Eye_ColorShaders_Button)
};
class EyeLiner_Colors_Button : public Eye_ColorShaders_Button {
  BW_COMPONENT(EyeLiner_Colors_Button, Eye_ColorShaders_Button)
};
class LipStick_Shades_Button : public Eye_ColorShaders_Button {
  BW_COMPONENT(LipStick_Shades_Button, Eye_ColorShaders_Button)
};

// The colour targets take the entry's gradient at its angle.
class LipStick_GradientShades_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(LipStick_GradientShades_Button, UI_ItemSelection_Base)
 public:
  void ActivateItem() override;
};

// The colour targets take the texture of the entry's picture as their glitter.
class LipStick_GlitterTex_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(LipStick_GlitterTex_Button, UI_ItemSelection_Base)
 public:
  void ActivateItem() override;
};

// A foundation shade: the character's primer tone becomes ID and the colour targets take the
// entry's colour, keeping each target's own opacity (foundation is a veil, not a coat); the
// primer spots' dabs follow through OnPrimerTone. Highlight, no Next.
class Founation_ColorTone_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(Founation_ColorTone_Button, UI_ItemSelection_Base)
 public:
  // Raised with (slot, ID) when a shade is chosen (the primer spots manager's UpdatePrimerTone).
  static inline GameEvent<CharacterItems, int> OnPrimerTone;
  void ActivateItem() override;
};

// Buttons that hand their choice to the DIY eye and lip collections (highlight, then Next): the
// collection that is in the scene answers OnDIYChoice with (kind, ID, name of the button's
// picture).
class DIY_ChoiceButton : public UI_ItemSelection_Base {
  BW_COMPONENT(DIY_ChoiceButton, UI_ItemSelection_Base)
 public:
  static inline GameEvent<ItemType, int, std::string> OnDIYChoice;
  void ActivateItem() override;
};
class EyeHighLight_Area_Button : public DIY_ChoiceButton {
  BW_COMPONENT(EyeHighLight_Area_Button, DIY_ChoiceButton)
};
class EyeLineStyle_Button : public DIY_ChoiceButton {
  BW_COMPONENT(EyeLineStyle_Button, DIY_ChoiceButton)
};
class BlushOn_HighLightArea_Buton : public DIY_ChoiceButton {
  BW_COMPONENT(BlushOn_HighLightArea_Buton, DIY_ChoiceButton)
};
class EyeMakeUptypeSelctionButon : public DIY_ChoiceButton {
  BW_COMPONENT(EyeMakeUptypeSelctionButon, DIY_ChoiceButton)
};
class LipStickMakeUpStyle_Button : public DIY_ChoiceButton {
  BW_COMPONENT(LipStickMakeUpStyle_Button, DIY_ChoiceButton)
};

// Hair: the base press followed by Next on every press. Loadingimg shows until the character has
// an item of this ID in the button's slot.
class HairStyle_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(HairStyle_Button, UI_ItemSelection_Base)
 public:
  bool isresourceReady = false;
  bool isresourceReadyToPickFromMemory = false;
  bw::Ref<bw::GameObject> Loadingimg;
  BW_FIELDS(isresourceReady, isresourceReadyToPickFromMemory, Loadingimg)
  void ButtonPressed() override;
  void InitializeButton() override;
};

// The base behaviour (the slot item of ID, highlight).
class EyeLashses_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(EyeLashses_Button, UI_ItemSelection_Base)
};
class EarRingStyle_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(EarRingStyle_Button, UI_ItemSelection_Base)
};
class BlushOnColor_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(BlushOnColor_Button, UI_ItemSelection_Base)
};
class EyeStartLikeAdons_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(EyeStartLikeAdons_Button, UI_ItemSelection_Base)
};
class LipStickGloassStyleSelection_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(LipStickGloassStyleSelection_Button, UI_ItemSelection_Base)
};
// The buttons of run-time menus (copies of a sub-menu's ButtonAsPrefeb).
class DynamicButtons : public UI_ItemSelection_Base {
  BW_COMPONENT(DynamicButtons, UI_ItemSelection_Base)
};

// A button that puts on an item that replaces the hair (a hat, a hood): when its item is applied
// (at once, or after a watched advertisement) the holder of slot Hairs hides, the item goes on and
// Next is offered. A refused advertisement leaves the hair on.
class Activator_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(Activator_Button, UI_ItemSelection_Base)
 public:
  void ActivateItem() override;
};

// Icons of the offer panels: ActivateItem only moves the parent sub-menu's selection to the icon.
class UnlockItem_Icon : public UI_ItemSelection_Base {
  BW_COMPONENT(UnlockItem_Icon, UI_ItemSelection_Base)
 public:
  void ActivateItem() override;
  void SetIconImage(const bw::SpriteAsset& sprite);
};
class DynamicUnlockItem_Icon : public UnlockItem_Icon {
  BW_COMPONENT(DynamicUnlockItem_Icon, UnlockItem_Icon)
};

}  // namespace game
