/*
 * Keeps the sound and vibration switches of the settings panel in step with their stored
 * preferences. Each Update method changes the stored value and then calls its Check method, which
 * reads it back and refreshes the pictures and the live state. Enabling the panel runs both Check
 * methods as well.
 */
#include "game/settings/UI_SettingHandler.h"

#include "game/persistence/GamePrefs.h"
#include "game/settings/MusicManager.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"

BW_REGISTER_COMPONENT(game::UI_SettingHandler)

namespace game {

namespace {
void ShowOneOf(const bw::Ref<bw::GameObject>& on, const bw::Ref<bw::GameObject>& off, bool isOn) {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}
}  // namespace

void UI_SettingHandler::OnEnable() {
  Check_SoundStatus();
  Check_VibStatus();
  // Listeners are added once per component. A second set, added on reopening, would make one press
  // toggle twice and end where it began.
  if (OneTime) return;
  OneTime = true;
  // The listeners hold a checked reference instead of a bare pointer, so a press after this
  // component is gone does nothing.
  bw::Ref<UI_SettingHandler> self(this);
  if (Sound_Button)
    Sound_Button->onClick.AddListener([self] {
      if (self) self->Update_SoundStatus();
    });
  if (Vib_Button)
    Vib_Button->onClick.AddListener([self] {
      if (self) self->Update_VibStatus();
    });
  if (Cross_Button)
    Cross_Button->onClick.AddListener([self] {
      if (self) self->DisableSetting_Menu();
    });
}

void UI_SettingHandler::ActivateSetting_Menu() { gameObject()->SetActive(true); }
void UI_SettingHandler::DisableSetting_Menu() { gameObject()->SetActive(false); }

void UI_SettingHandler::Check_SoundStatus() {
  const int a = prefs::GetInt(MusicManager::SoundPref, 1);
  // Only the value 1 counts as on; any other stored number shows the off picture and turns the
  // music off.
  ShowOneOf(Sound_On, SoundOff, a == 1);
  if (MusicManager* music = MusicManager::Instance) music->UpdateBg_Status(a == 1);
}

void UI_SettingHandler::Update_SoundStatus() {
  if (MusicManager* music = MusicManager::Instance)
    music->TogleBg();
  else
    prefs::SetInt(MusicManager::SoundPref, prefs::GetInt(MusicManager::SoundPref, 1) == 0 ? 1 : 0);
  // Reads the preference again after the toggle, so the pictures follow what was stored, whichever
  // branch wrote it.
  Check_SoundStatus();
}

void UI_SettingHandler::Check_VibStatus() {
  if (!prefs::HasKey(VibPref)) prefs::SetInt(VibPref, 1);
  const int a = prefs::GetInt(VibPref, 1);
  ShowOneOf(Vib_On, Vib_Off, a == 1);
  IsViberationActive = a == 1;
}

void UI_SettingHandler::Update_VibStatus() {
  if (!prefs::HasKey(VibPref)) prefs::SetInt(VibPref, 1);
  prefs::SetInt(VibPref, prefs::GetInt(VibPref, 1) == 1 ? 0 : 1);
  Check_VibStatus();
}

}  // namespace game
