/*
 * Turns the slider position into an age, two labels and a stored preference, all in
 * OnSliderValueChanged. Initialize and OnEnable set the slider without notifying, so they call it
 * themselves.
 */
#include "game/screens/UI_AgePanel.h"

#include <cmath>

#include "game/persistence/GamePrefs.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_AgePanel)

namespace game {

std::string UI_AgePanel::AgeRange(int age) {
  if (age < 13) return "Below 13";
  if (age <= 17) return "Under 13-17";
  return "Above 17";
}

void UI_AgePanel::Initialize() {
  if (bw::Slider* s = slider.get()) s->SetValueWithoutNotify(kDefaultAge);
  OnSliderValueChanged();
  // Keeps a repeated Initialize from adding a second listener; with no slider the flag stays
  // false, so a later call can still wire it.
  if (listening_ || !slider) return;
  listening_ = true;
  bw::Ref<UI_AgePanel> self(this);
  slider->onValueChanged.AddListener([self](float) {
    if (self) self->OnSliderValueChanged();
  });
}

void UI_AgePanel::OnEnable() {
  if (!slider) return;
  slider->SetValueWithoutNotify(kDefaultAge);
  OnSliderValueChanged();
}

void UI_AgePanel::OnSliderValueChanged() {
  if (!slider) return;
  // Rounds to the nearest age: 12.6 becomes 13, which shows "Under 13-17" and stores 1, where
  // truncation would store 0.
  const int age = static_cast<int>(std::lround(slider->value));
  if (ageText) ageText->text = std::to_string(age);
  if (ageRangeText) ageRangeText->text = AgeRange(age);
  SetUserAgePref(AgePrefValue(age));
}

void UI_AgePanel::SetUserAgePref(int val) { prefs::SetInt(UserAgePref, val); }

}  // namespace game
