#pragma once
// UI_LoadingPanel: the panel shown while a level's content loads. A lipstick picture travels from
// StartPos to EndPos (anchored positions of LipStickImage) with the bar's fill.
//
// StartLoading(EndAction, IsDIY) switches the 60-second idle timer off, stops any earlier
// loading, shows the panel and, 0.25 s later, asks the content loader for the DIY level
// (LoadCustomLevel) or the day's level (LoadContent). While waiting, T grows by frame time /
// LoadingFinishTime up to MaxFillLimit and the bar and the lipstick follow it (the lipstick stops
// at its end). EndLoading(IsSuccess) ends the wait (and switches the idle timer on): on failure
// the panel closes at once; on success the lipstick jumps to EndPos, the bar fills and 1 s later
// the panel closes. Closing (PlayAction) calls EndAction(success) and hides the panel.
//
// Without a content loader the load fails at once. From day 2 on, the warning panel's
// connectivity check comes first; when it reports no connection the load fails at once.
#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class RectTransform;
class UiImage;
}  // namespace bw

namespace game {

class UI_LoadingPanel : public bw::Component {
  BW_COMPONENT(UI_LoadingPanel, bw::Component)
 public:
  using EndAction = std::function<void(bool success)>;

  static constexpr float kAskDelay = 0.25f;
  static constexpr float kSuccessHold = 1.0f;

  bw::Ref<bw::RectTransform> LipStickImage;
  bw::Vec2 StartPos;
  bw::Vec2 EndPos;
  bw::Ref<bw::UiImage> LoadingBar;
  bool KeepWaiting = true;
  bool LoadingWasSuccess = true;
  float MaxFillLimit = 0.9f;
  float LoadingFinishTime = 2.0f;
  EndAction LoadingEndEndAction;
  BW_FIELDS(LipStickImage, StartPos, EndPos, LoadingBar, KeepWaiting, LoadingWasSuccess, MaxFillLimit,
            LoadingFinishTime)

  void StartLoading(EndAction EndAction, bool IsDIY);
  void EndLoading(bool IsSuccess);
  void PlayAction();

 private:
  bw::Routine Loading(bool IsDIY);
  void Show(float t);
  bool closing_ = false;
};

}  // namespace game
