#pragma once
// UI_SettingHandler: the settings panel of the main menu. It switches the background music and
// the vibration preference on and off; both are integer preferences, 1 on and 0 off:
//   "BG_Status" (read with default 1; written by the music manager's TogleBg)
//   "VibPref"   (the key is the field VibPref; written as 1 when missing)
// Each time the panel is enabled it applies both switches (pictures and state); the first time it
// also binds the sound button to Update_SoundStatus, the vibration button to Update_VibStatus and
// the close button to DisableSetting_Menu. Nothing in the game vibrates the device: the switch is
// stored and read through GetVibStatus() only. Without a music manager the sound switch still
// shows and stores its state.
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Button;
}

namespace game {

class UI_SettingHandler : public bw::Component {
  BW_COMPONENT(UI_SettingHandler, bw::Component)
 public:
  std::string VibPref = "VibPref";
  bw::Ref<bw::GameObject> Sound_On;
  bw::Ref<bw::GameObject> SoundOff;
  bw::Ref<bw::GameObject> Vib_On;
  bw::Ref<bw::GameObject> Vib_Off;
  bw::Ref<bw::Button> Sound_Button;
  bw::Ref<bw::Button> Vib_Button;
  bw::Ref<bw::Button> Cross_Button;
  bool OneTime = false;  // the buttons are bound
  static inline bool IsViberationActive = true;
  BW_FIELDS(VibPref, Sound_On, SoundOff, Vib_On, Vib_Off, Sound_Button, Vib_Button, Cross_Button)

  void ActivateSetting_Menu();
  void DisableSetting_Menu();
  void Check_SoundStatus();
  void Update_SoundStatus();
  void Check_VibStatus();
  void Update_VibStatus();
  bool GetVibStatus() const { return IsViberationActive; }
  BW_METHODS(ActivateSetting_Menu, DisableSetting_Menu, Update_SoundStatus, Update_VibStatus)

 protected:
  void OnEnable() override;
};

}  // namespace game
