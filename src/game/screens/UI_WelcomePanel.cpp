/*
 * Asks for the player's name and records that it was given. The preference only marks that a name
 * was entered, while the name itself lives in the save, so the panel is skipped only when the mark
 * and the hub's name are both present. Update polls the field to swap the OK buttons, and
 * EnterInput repeats the same test before storing.
 */
#include "game/screens/UI_WelcomePanel.h"

#include "game/economy/AnalyticsCalls.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/GamePrefs.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/InputField.h"

BW_REGISTER_COMPONENT(game::UI_WelcomePanel)

namespace game {

bool UI_WelcomePanel::IsName(const std::string& text) {
  // One character that is not blank is enough: " x " passes and is stored with its spaces, while a
  // lone tab is refused.
  return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string UI_WelcomePanel::TypedName() const { return InputField ? InputField->text : std::string(); }

bool UI_WelcomePanel::IsPlayerNameSet() {
  if (!prefs::HasKey(IsPlayerNameSaved_pref)) prefs::SetInt(IsPlayerNameSaved_pref, 0);
  return prefs::GetInt(IsPlayerNameSaved_pref, 0) != 0;
}

void UI_WelcomePanel::Actiavte() {
  if (!IsPlayerNameSet() || UI_Handler::PlayerName.empty()) {
    gameObject()->SetActive(true);
    return;
  }
  if (GameInfo_jsonData* save = HubSaveData()) UI_Handler::PlayerName = save->GetplayerName();
}

void UI_WelcomePanel::Update() {
  const bool named = IsName(TypedName());
  if (ok_Button_Active) ok_Button_Active->SetActive(named);
  if (ok_Button_InActive) ok_Button_InActive->SetActive(!named);
}

void UI_WelcomePanel::EnterInput() {
  const std::string name = TypedName();
  if (!IsName(name)) return;  // the OK button is hidden then; a script or a stray call changes nothing
  if (GameInfo_jsonData* save = HubSaveData())
    save->UpdateplayerName(name);
  else {
    bw::Log::Warn("UI_WelcomePanel: no save to keep the name in");
    UI_Handler::PlayerName = name;
  }
  gameObject()->SetActive(false);
  prefs::SetInt(IsPlayerNameSaved_pref, 1);
  analytics::ReportGameDataV3({"newUser"});
}

}  // namespace game
