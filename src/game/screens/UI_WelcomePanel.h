#pragma once
// UI_WelcomePanel: the first-run name entry of the main menu. It shows when no name was entered
// yet (preference "IsPlayerNameSaved_pref" 0 or absent, created as 0 when first read) or the
// hub has no player name. OK (ok_Button_Active) shows exactly while the field holds a name (text
// that is not only spaces), its grey stand-in (ok_Button_InActive) otherwise. EnterInput stores
// the name in the save (which also sets UI_Handler::PlayerName), hides the panel, sets the
// preference to 1 and reports "newUser"; with no name it does nothing.
#include <string>
#include <string_view>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class InputField;
class Text;
}  // namespace bw

namespace game {

class UI_WelcomePanel : public bw::Component {
  BW_COMPONENT(UI_WelcomePanel, bw::Component)
 public:
  static constexpr std::string_view IsPlayerNameSaved_pref = "IsPlayerNameSaved_pref";

  bw::Ref<bw::Text> username;  // the text the field shows
  bw::Ref<bw::InputField> InputField;
  bw::Ref<bw::GameObject> ok_Button_Active;
  bw::Ref<bw::GameObject> ok_Button_InActive;
  BW_FIELDS(username, InputField, ok_Button_Active, ok_Button_InActive)

  void Actiavte();
  bool IsPlayerNameSet();
  void EnterInput();
  BW_METHODS(Actiavte, EnterInput)

  // The field's text, and whether it is a name that may be confirmed.
  std::string TypedName() const;
  static bool IsName(const std::string& text);

 protected:
  void Update() override;
};

}  // namespace game
