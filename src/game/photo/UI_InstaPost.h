#pragma once
// UI_InstaPost: the photo post at the end of a level, opened by the day-complete panel. It shows
// the player's name and the photo (the photo camera's picture), counts the likes up to the level's
// heart count, and pays the level's cash: a random 70..299, "COLLECTED: " + the amount.
//
//   Activate          name, photo, cash; the x3 button (GetMore_Button) offered; the no-thanks
//                     button (LositItButton) hidden, shown 5 s later; the item menus closed and the
//                     hub's cash counter shown
//   likes             after 1 s the cash-added sound and 1 s of counting: "<n> Likes"; then the
//                     camera frames the full face and the character puts on clothes item 18
//   x3                a rewarded advertisement "Get3X_Cash" (the rewarded gate): granted triples the
//                     cash and hides the x3 button; either answer collects 0.5 s later
//   collect           (no-thanks, or after the answer) the cash goes to the save data at once, coins
//                     fly from CashgeneratePos to the hub's counter, which bubbles and counts; the
//                     level is put away, the interstitial "level_complete_lose_it" is asked for, and
//                     2.5 s later Delay(): the panels and the hub's counter close, the main menu
//                     opens on the day now reached (its own counter showing the balance), and the
//                     game scene reloads behind it
//
// The cash is credited exactly once (PostCredit): the first credit disables both buttons, the
// no-thanks button is off while an advertisement is pending, and a late answer changes nothing.
#include <string>

#include "game/photo/PostCredit.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace bw {
class Button;
class RawImage;
class Text;
}  // namespace bw

namespace game {

class UI_InstaPost : public bw::Component {
  BW_COMPONENT(UI_InstaPost, bw::Component)
 public:
  static constexpr int kMinCash = 70;
  static constexpr int kMaxCash = 299;
  static constexpr int kClothesItem = 18;  // FullBody_Clothes worn once the likes are counted
  static constexpr float kLikesDelay = 1.0f;
  static constexpr float kNoThanksDelay = 5.0f;
  static constexpr float kCollectAfterAd = 0.5f;
  static constexpr float kReloadDelay = 2.5f;
  static inline const std::string kRewardPlacement = "Get3X_Cash";
  static inline const std::string kInterstitialPlacement = "level_complete_lose_it";

  bw::Ref<bw::Text> HeartsText;
  bw::Ref<bw::Text> Name;
  bw::Ref<bw::RawImage> Instaimage;
  int CashRecieved = 70;
  bw::Ref<bw::Text> CashRecieved_text;
  bw::Ref<bw::GameObject> CashgeneratePos;
  bw::Ref<bw::Button> LositItButton;   // collect without an advertisement
  bw::Ref<bw::Button> GetMore_Button;  // x3 for a rewarded advertisement
  BW_FIELDS(HeartsText, Name, Instaimage, CashRecieved, CashRecieved_text, CashgeneratePos, LositItButton,
            GetMore_Button)

  void Activate();
  void DeActivate();
  void ShowInstaImage();
  void SetupLevelCash(int cashAmount);
  void noThanks_ButtonPressed();
  void WatchAdButton_Get3X_Cash();
  void AdCallBack(bool GiveReward);
  void Delay();
  // A DIY level (and a day level, whose date has ended) goes home: the main menu opens on the day
  // the save now holds.
  void CheckFor_unlockable_Tools();
  BW_METHODS(noThanks_ButtonPressed, WatchAdButton_Get3X_Cash)

  bw::Routine LikesRoutine(int Max);
  bw::Routine NoThanksRoutine();

  const PostCredit& credit() const { return credit_; }
  // Cash paid by this post so far (0 until the credit).
  int Paid() const { return paid_; }

 private:
  static void SetButton(bw::Button* button, bool shown, bool interactable);
  bw::Routine CollectAfter(float seconds);
  bw::Routine DelayAfter(float seconds);

  PostCredit credit_;
  int paid_ = 0;
  bool noThanksShown_ = false;
};

}  // namespace game
