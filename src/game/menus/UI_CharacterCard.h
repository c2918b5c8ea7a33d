#pragma once
// UI_CharacterCard: the main menu's card of the next client. It names the character the next
// level dresses, shows her skin tone as a swatch (the tone the player picked, else her own), and a
// tap opens the skin-tone menu; after OK it shows the new tone. It reads the scene's character
// choice each time it is shown.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Text;
class UiImage;
}  // namespace bw

namespace game {

class UI_SkinToneSelection;

class UI_CharacterCard : public bw::Component {
  BW_COMPONENT(UI_CharacterCard, bw::Component)
 public:
  bw::Ref<bw::Text> NameText;
  bw::Ref<bw::UiImage> Portrait;   // the client's preview picture
  bw::Ref<bw::UiImage> ToneSwatch;
  std::vector<bw::Color> ToneColors;  // swatch colour of each tone number
  bw::Ref<UI_SkinToneSelection> ToneMenu;
  BW_FIELDS(NameText, Portrait, ToneSwatch, ToneColors, ToneMenu)

  void OpenToneMenu();
  void Refresh();
  // The tone the next level shows: the player's pick, else the next character's own.
  static int ShownTone();
  BW_METHODS(OpenToneMenu, Refresh)

 protected:
  void OnEnable() override;
};

}  // namespace game
