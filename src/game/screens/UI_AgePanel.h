#pragma once
// UI_AgePanel: the age slider of the privacy prompt. Each change shows the value and its range
// ("Below 13" under 13, "Under 13-17" from 13 to 17, "Above 17" from 18) and stores
// "UserAgePref": 0 below 13, 1 otherwise. Initialize() (and every enabling) puts the slider at 18;
// Initialize also starts listening to the slider.
#include <string>
#include <string_view>

#include "game/settings/UI_PanelBase.h"

namespace bw {
class Slider;
class Text;
}  // namespace bw

namespace game {

class UI_AgePanel : public UI_PanelBase {
  BW_COMPONENT(UI_AgePanel, UI_PanelBase)
 public:
  static constexpr std::string_view UserAgePref = "UserAgePref";
  static constexpr int kDefaultAge = 18;

  bw::Ref<bw::Slider> slider;
  bw::Ref<bw::Text> ageText;
  bw::Ref<bw::Text> ageRangeText;
  BW_FIELDS(slider, ageText, ageRangeText)

  void Initialize() override;
  void OnSliderValueChanged();
  void SetUserAgePref(int val);
  BW_METHODS(OnSliderValueChanged)

  // The range label of an age, and the preference value it stores.
  static std::string AgeRange(int age);
  static int AgePrefValue(int age) { return age < 13 ? 0 : 1; }

 protected:
  void OnEnable() override;

 private:
  bool listening_ = false;
};

}  // namespace game
