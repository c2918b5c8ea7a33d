#pragma once
// LoveBar: the love meter of the gameplay screen (UI_GamePlay._LoveBar), filled by each date.
//
// UpdateLoveProgressBar(callback): the saved love value (GameInfo_jsonData::Get_Love_Status) is
// the start; FullHeart is hidden, the meter's group shown, FullHeart_bar and its label show that
// start. A meter that stood full (1 or more) starts again from empty: the date after a kiss begins
// a new round. The value goes up by 0.25 and is saved at once, before the meter moves, so quitting
// mid-fill keeps the raised value. The fill then runs over loadingbar_Speed seconds along
// animationCurve (clamped to 0..1), the label following as the whole percentage and " %"; at the
// end callback(new value) runs when there is one. A new fill stops the one still running.
//
// Labels read the whole-number part of the value times 100 followed by " %" ("75 %"). Without a
// hub or a save the meter starts from 0 and nothing is written (logged). A loadingbar_Speed of 0
// or less fills in one frame; a meter whose object is hidden is set at once and answers at once.
#include <functional>

#include "game/camera/AnimationCurve.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace bw {
class Text;
class UiImage;
}  // namespace bw

namespace game {

class LoveBar : public bw::Component {
  BW_COMPONENT(LoveBar, bw::Component)
 public:
  using Callback = std::function<void(float loveProgress)>;
  static constexpr float kStep = 0.25f;

  bw::Ref<bw::Text> LovePrect_txt;
  bw::Ref<bw::UiImage> Lovebar;
  float lastProgressvalue = 0;
  float newProgressvalue = 0;
  bw::Ref<bw::GameObject> FullHeart;
  bw::Ref<bw::UiImage> FullHeart_bar;
  bw::Ref<bw::Text> FullHeart_Love_txt;
  bw::Ref<bw::GameObject> LoveBar_obj;
  float loadingbar_Speed = 1;
  AnimationCurve animationCurve;
  BW_FIELDS(LovePrect_txt, Lovebar, lastProgressvalue, newProgressvalue, FullHeart, FullHeart_bar,
            FullHeart_Love_txt, LoveBar_obj, loadingbar_Speed, animationCurve)

  void UpdateLoveProgressBar(Callback callback = {});
  bw::Routine LoveBar_Routine(float TargetValue, Callback callback);
  void Disable_LoveBar();
  void test_LoveBar() { UpdateLoveProgressBar(); }
  BW_METHODS(Disable_LoveBar, test_LoveBar)

  // "75 %" for 0.75: the whole-number part of value x 100 and " %".
  static std::string PercentText(float value);
  bool Filling() const { return static_cast<bool>(fill_); }

 private:
  void SetFill(float value);
  bw::RoutineHandle fill_;
};

}  // namespace game
