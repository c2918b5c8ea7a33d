/*
 * Raises the saved love value by one step and animates the meter towards it.
 * UpdateLoveProgressBar() saves the target and hands over to LoveBar_Routine(), which draws the
 * fill and then reports the value; fill_ holds the running routine so that a new fill or hiding
 * the meter can stop it.
 */
#include "game/days/LoveBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::LoveBar)

namespace game {

std::string LoveBar::PercentText(float value) {
  // A small epsilon so 0.29 x 100 (28.999...) still reads 29.
  return std::to_string(static_cast<int>(std::floor(value * 100.0f + 1e-3f))) + " %";
}

void LoveBar::SetFill(float value) {
  if (Lovebar) Lovebar->fillAmount = value;
  if (LovePrect_txt) LovePrect_txt->text = PercentText(value);
}

void LoveBar::UpdateLoveProgressBar(Callback callback) {
  GameInfo_jsonData* save = HubSaveData();
  if (!save) bw::Log::Warn("LoveBar: no save data; the meter starts from 0 and is not kept");
  float last = save ? save->Get_Love_Status() : 0.0f;
  if (FullHeart) FullHeart->SetActive(false);
  if (LoveBar_obj) LoveBar_obj->SetActive(true);
  if (Lovebar) Lovebar->gameObject()->SetActive(true);
  // Shown before the reset below, so a saved 1 reads "100 %" here while the meter itself starts
  // from 0.
  if (FullHeart_Love_txt) FullHeart_Love_txt->text = PercentText(last);
  if (FullHeart_bar) FullHeart_bar->fillAmount = last;
  if (last >= 1.0f) last = 0;  // the date after a kiss starts a new round
  lastProgressvalue = last;
  SetFill(last);
  // A stopped fill never reaches its callback; only the new caller gets an answer.
  if (fill_) StopRoutine(fill_);
  fill_ = {};
  const float next = last + kStep;
  newProgressvalue = next;
  if (save) save->Set_Love_Status(next);
  if (!gameObject()->activeInHierarchy()) {
    // A hidden meter cannot animate; the date must still go on.
    bw::Log::Warn("LoveBar: the meter is hidden; it is set at once");
    SetFill(next);
    if (callback) callback(next);
    return;
  }
  fill_ = StartRoutine(LoveBar_Routine(next, std::move(callback)));
}

bw::Routine LoveBar::LoveBar_Routine(float TargetValue, Callback callback) {
  const float from = lastProgressvalue;
  const float to = TargetValue;
  float t = 0;
  for (;;) {
    const float dt = world().clock().deltaTime;
    // With loadingbar_Speed 2, a 0.5 s frame adds 0.25 to t. The 2.0 for a zero or negative speed
    // avoids the division and ends the loop after one frame.
    t += loadingbar_Speed > 0 ? dt / loadingbar_Speed : 2.0f;
    const float e = std::clamp(animationCurve.Evaluate(std::min(t, 1.0f)), 0.0f, 1.0f);
    SetFill(from + (to - from) * e);
    co_await bw::NextFrame();
    if (t > 1) break;
  }
  // The curve need not end at 1, so the exact target is set here.
  SetFill(to);
  // Cleared before the callback, so a callback that starts another fill does not try to stop the
  // routine it is running in.
  fill_ = {};
  if (callback) callback(to);
}

void LoveBar::Disable_LoveBar() {
  if (fill_) StopRoutine(fill_);
  fill_ = {};
  if (LoveBar_obj) LoveBar_obj->SetActive(false);
}

}  // namespace game
