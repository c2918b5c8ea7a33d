/*
 * Shows the current client's name, portrait and skin tone, and opens the tone menu. Refresh reads
 * everything anew; it runs when the card is enabled and after the tone menu confirms a tone.
 */
#include "game/menus/UI_CharacterCard.h"

#include "game/character/CharacterSelection.h"
#include "game/character/CharacterSettings.h"
#include "game/menus/UI_SkinToneSelection.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_CharacterCard)

namespace game {

void UI_CharacterCard::OnEnable() {
  if (ToneMenu) {
    // The tone menu keeps this callback and may outlive the card, hence a reference that is tested
    // before use.
    bw::Ref<UI_CharacterCard> self(this);
    ToneMenu->onToneConfirmed = [self](int) {
      if (self) self->Refresh();
    };
  }
  Refresh();
}

int UI_CharacterCard::ShownTone() {
  CharacterSelection* selection = CharacterSelection::Instance;
  // Until a tone is chosen the swatch shows the current character's own base tone; without a
  // character it falls back to the stored one.
  if (selection && !CharacterSelection::ToneChosen(selection->world())) {
    if (CharInitial_Settings* next = selection->CurrentCharacter()) return next->BaseCharacter_Index;
  }
  return UI_SkinToneSelection::StoredTone();
}

void UI_CharacterCard::Refresh() {
  CharacterSelection* selection = CharacterSelection::Instance;
  if (NameText) {
    std::string name = selection ? selection->getCurrentCustomerName() : std::string{};
    NameText->text = name.empty() ? "Your client" : "Client: " + name;
  }
  if (Portrait && selection) {
    bw::SpriteAsset icon = selection->getCurrentCustomerIcon();
    // An empty icon leaves the previous portrait in place.
    if (!icon.empty()) Portrait->SetSpriteAsset(icon);
  }
  int tone = ShownTone();
  // With five colours, tones 0 to 4 are accepted; others leave the swatch as it is.
  if (ToneSwatch && tone >= 0 && tone < static_cast<int>(ToneColors.size()))
    ToneSwatch->color = ToneColors[static_cast<size_t>(tone)];
}

void UI_CharacterCard::OpenToneMenu() {
  if (ToneMenu) ToneMenu->EnableSkinToneSelctionMenu();
}

}  // namespace game
