#pragma once
// UI_StepCompleted: the panel that pays a finished step's reward, on the gameplay screen.
//
// ActivateStepCompetedPanel(header, cash, action): reports GameDataV3_Section [level event,
// "section_" + header, "complete"], shows the header and the amount (decimal), shows the panel
// and stops game time (time scale 0), so timed calls and game-time waits hold until the player
// collects. A second call while open replaces the pending reward.
//
// Collect (CollectBtn, wired when the panel first wakes; also CollectButtonPressed()): credits
// exactly the amount the panel shows to the save data (shown as a counting text), hides the
// panel, gives game time back, asks for the interstitial "step_" + header unless the header is
// "Foundation Applied", then runs the action (the next step). It acts only while a reward is
// pending, so a double press pays once.
//
// Game time runs again (time scale 1) whenever the panel hides, however it hides, and stops again
// if the open panel is shown again. On every scene load the panel closes without paying and the
// time scale returns to 1 (the player may leave by Home while it is open); a frame system added
// to every world sees the loads.
#include <functional>
#include <string>

#include "platform/scene/FrameSystem.h"
#include "platform/scene/Reflection.h"

namespace bw {
class Button;
class Text;
}  // namespace bw

namespace game {

class UI_StepCompleted : public bw::Component {
  BW_COMPONENT(UI_StepCompleted, bw::Component)
 public:
  using Action = std::function<void()>;

  static inline const std::string kNoInterstitialStep = "Foundation Applied";

  bw::Ref<bw::Text> Header_StepInfoTxt;
  bw::Ref<bw::Text> AmountTxt;
  bw::Ref<bw::Button> CollectBtn;
  bw::Ref<bw::GameObject> CashPos;  // where the coins fly from
  Action _CompletedCallback;
  BW_FIELDS(Header_StepInfoTxt, AmountTxt, CollectBtn, CashPos)

  void ActivateStepCompetedPanel(const std::string& headerInfo, int cashAmount, Action CompletedCallback);
  void CollectButtonPressed();
  BW_METHODS(CollectButtonPressed)

  bool IsOpen() const { return open_; }
  int ShownAmount() const { return amount_; }
  // Hides the panel and forgets its reward without paying (a scene load does this).
  void CloseWithoutReward();

  // Watches scene loads: after each, every panel closes without paying and the time scale is 1.
  class SceneLoadGuard : public bw::FrameSystem {
   public:
    void BeginFrame(bw::World& world) override;

   private:
    int seenLoads_ = -1;
  };

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool open_ = false;
  int amount_ = 0;
  std::string header_;
};

}  // namespace game
