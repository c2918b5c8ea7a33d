/*
 * Turns a press on an item button into its effect on the scene's character. Some buttons act by
 * their ID alone, others take a colour, gradient or picture from their menu entry, and others
 * raise an event for listeners. Character and entry are looked up on each press and tested for
 * null, so a button without them leaves the character as it is. Highlighting and enabling the next
 * step are separate calls that only some buttons make.
 */
#include "game/menus/ItemButtons.h"

#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/character/CharacterSettings.h"
#include "game/menus/UI_ItemData.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/resources/FromResources.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

BW_REGISTER_COMPONENT(game::EyeLenses_Button)
BW_REGISTER_COMPONENT(game::Eye_ColorShaders_Button)
BW_REGISTER_COMPONENT(game::EyeBrows_ColorShaders_Button)
BW_REGISTER_COMPONENT(game::EyeLiner_Colors_Button)
BW_REGISTER_COMPONENT(game::LipStick_Shades_Button)
BW_REGISTER_COMPONENT(game::LipStick_GradientShades_Button)
BW_REGISTER_COMPONENT(game::LipStick_GlitterTex_Button)
BW_REGISTER_COMPONENT(game::Founation_ColorTone_Button)
BW_REGISTER_COMPONENT(game::DIY_ChoiceButton)
BW_REGISTER_COMPONENT(game::EyeHighLight_Area_Button)
BW_REGISTER_COMPONENT(game::EyeLineStyle_Button)
BW_REGISTER_COMPONENT(game::BlushOn_HighLightArea_Buton)
BW_REGISTER_COMPONENT(game::EyeMakeUptypeSelctionButon)
BW_REGISTER_COMPONENT(game::LipStickMakeUpStyle_Button)
BW_REGISTER_COMPONENT(game::HairStyle_Button)
BW_REGISTER_COMPONENT(game::EyeLashses_Button)
BW_REGISTER_COMPONENT(game::EarRingStyle_Button)
BW_REGISTER_COMPONENT(game::BlushOnColor_Button)
BW_REGISTER_COMPONENT(game::EyeStartLikeAdons_Button)
BW_REGISTER_COMPONENT(game::LipStickGloassStyleSelection_Button)
BW_REGISTER_COMPONENT(game::DynamicButtons)
BW_REGISTER_COMPONENT(game::Activator_Button)
BW_REGISTER_COMPONENT(game::UnlockItem_Icon)
BW_REGISTER_COMPONENT(game::DynamicUnlockItem_Icon)

namespace game {

void EyeLenses_Button::ActivateItem() {
  InteractionheightLight();
  Character* character = SceneCharacter();
  if (character && character->_CharacterSettings) {
    CharacterSettings& settings = *character->_CharacterSettings;
    // Mirror puts the same lens in both eyes; the other two options leave the opposite eye
    // untouched. With no character, the highlight and EnableNext still happen.
    switch (character->eyelense_SelectionOption) {
      case Eyelense_SelectionOption::Mirror:
        settings.Activate(CharacterItems::EyeLense_L, ID);
        settings.Activate(CharacterItems::EyeLense_R, ID);
        break;
      case Eyelense_SelectionOption::Only_Left: settings.Activate(CharacterItems::EyeLense_L, ID); break;
      case Eyelense_SelectionOption::OnlyRight: settings.Activate(CharacterItems::EyeLense_R, ID); break;
    }
  }
  EnableNext();
}

void Eye_ColorShaders_Button::ActivateItem() {
  UI_ItemData* entry = Entry();
  Character* character = SceneCharacter();
  // The colour lives in the menu entry, not in the button, so both entry and character are needed.
  if (entry && character) character->UpdateColor(entry->ColorToon);
}

void LipStick_GradientShades_Button::ActivateItem() {
  UI_ItemData* entry = Entry();
  Character* character = SceneCharacter();
  if (entry && character) character->UpdateGradient(entry->gradient, entry->GradientAngle);
}

void LipStick_GlitterTex_Button::ActivateItem() {
  UI_ItemData* entry = Entry();
  Character* character = SceneCharacter();
  if (!entry || !character || entry->PreviewSprite.empty()) return;
  auto sprite = world().Service<bw::SpriteLibrary>().Get(entry->PreviewSprite);
  // On a failed load the character keeps its current glitter, and the log names the button and the
  // picture.
  if (!sprite) {
    bw::Log::Warn(gameObject()->Path(), ": glitter picture ", entry->PreviewSprite.path, " does not load");
    return;
  }
  character->UpdateGliterTexture(sprite.value().texture, entry->PreviewSprite);
}

void Founation_ColorTone_Button::ActivateItem() {
  if (Character* character = SceneCharacter()) {
    // The index is stored before the entry is looked up, so it changes even when there is no shade
    // to apply.
    character->Primer_Active_Index = ID;
    if (UI_ItemData* entry = Entry()) {
      for (const auto& target : character->Current_ColorChangeableSprite) {
        if (!target) continue;
        bw::Color shade = entry->ColorToon;
        // Only the tint changes and each sprite keeps its own opacity: a shade with alpha 1 on a
        // sprite at 0.4 stays at 0.4.
        shade.a = target->color.a;
        target->color = shade;
      }
    }
  }
  // Raised after the sprites are tinted, so listeners see the new colour. It is raised without a
  // character too.
  OnPrimerTone.Raise(characterItems, ID);
  InteractionheightLight();
}

void DIY_ChoiceButton::ActivateItem() {
  std::string picture;
  // Without an image the name stays empty, and the choice is still announced.
  if (image) picture = SpriteNameOf(image->sprite.path);
  OnDIYChoice.Raise(itemType, ID, picture);
  InteractionheightLight();
  EnableNext();
}

void HairStyle_Button::ButtonPressed() {
  UI_ItemSelection_Base::ButtonPressed();
  EnableNext();
}

void HairStyle_Button::InitializeButton() {
  if (Loadingimg) Loadingimg->SetActive(false);
  UI_ItemSelection_Base::InitializeButton();
  Character* character = SceneCharacter();
  CharacterItems_InfoHolder* holder = character ? character->Get_CharItemHolder_Info(characterItems) : nullptr;
  // An item the character already holds needs no loading, so the button is ready at once. The
  // indicator is hidden again because the base call ran in between. Otherwise isresourceReady is
  // left as the base call set it.
  if (holder && holder->Get_CharItem(ID)) {
    isresourceReady = true;
    if (Loadingimg) Loadingimg->SetActive(false);
  }
}

void UnlockItem_Icon::ActivateItem() {
  // Only moves the selection mark in the parent menu; the character is not changed.
  if (UI_ItemsInfoHolder* menu = ParentMenu()) menu->UpdateSelectedUnSelected_Visuals(ID);
}

void UnlockItem_Icon::SetIconImage(const bw::SpriteAsset& sprite) {
  if (image) image->SetSpriteAsset(sprite);
}

void Activator_Button::ActivateItem() {
  Character* character = SceneCharacter();
  // The key is tested first, so the holder is asked for only when the character has a hair entry.
  // The hair is hidden before the base class activates the chosen item.
  if (character && character->Dic_AllItems.count(CharacterItems::Hairs))
    if (CharacterItems_InfoHolder* hairs = character->Get_CharItemHolder_Info(CharacterItems::Hairs))
      hairs->gameObject()->SetActive(false);
  UI_ItemSelection_Base::ActivateItem();
  EnableNext();
}

}  // namespace game
