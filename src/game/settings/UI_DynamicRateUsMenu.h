#pragma once
// UI_DynamicRateUsMenu: the rate-us dialog with its star rating and review steps. One instance
// (Instance, set when it wakes). Its object is the dialog; the panels below it are shown by type:
//
// Activate(type) hides the common, later, both appreciation and the review panels, shows the
// dialog and MainRateUSPanel, then:
//   RatingPanel                      every star of the rating row off; LaterButton, the common
//                                    panel and the later panel shown
//   WeAppreciate_TakeLocalreview     the local-review row shows UserRating stars; common panel
//                                    hidden; local-review panel shown
//   WeAppreciate_TakeAppStoreNative  the common panel and the store panel shown
//   ReviewWrtting_Panel              the review row shows UserRating stars; review panel shown
// A star press (the row's ChoseStars) sets UserRating and hides LaterButton; once the row has lit
// its stars, ReveivedPlayerRating() opens the store panel for a rating above 3 and the
// local-review panel otherwise.
//
// Later and not now record "RateUs_Status" = 1 (asked once); submit, send review, OK on the
// local-review panel and the store-page button record 5 (received); each then closes the dialog.
// The store-page button opens nothing: there is no store page to open. The rating and the review
// text are written to the log only. Closing hides every panel and the dialog, then runs
// RateUSFinish_Event when one is set (whoever opens the dialog sets it; it stays set).
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Reflection.h"

namespace bw {
class InputField;
}

namespace game {

class UI_DynamicRateUsMenu_Stars;

enum class RateUsMenuType {
  None = 0,
  RatingPanel = 1,
  WeAppreciate_TakeLocalreview = 2,
  WeAppreciate_TakeAppStoreNative = 3,
  ReviewWrtting_Panel = 4,
};

class UI_DynamicRateUsMenu : public bw::Component {
  BW_COMPONENT(UI_DynamicRateUsMenu, bw::Component)
 public:
  static constexpr std::string_view RateUs_Status_Pref = "RateUs_Status";
  static constexpr int RateUsStatus_NotShownYet = 0;
  static constexpr int RateUsStatus_AlradyFrstShown = 1;
  static constexpr int RateUsStatus_Recieived = 5;
  static constexpr int kStoreRatingAbove = 3;

  static inline UI_DynamicRateUsMenu* Instance = nullptr;
  static inline int UserRating = 1;  // 1..5

  bw::Ref<bw::GameObject> MainRateUSPanel;
  bw::Ref<bw::GameObject> CommonPanel;
  bw::Ref<bw::GameObject> RateUs_LaterPanel;
  bw::Ref<bw::GameObject> WeAppreciate_TakeLocalreview;
  bw::Ref<bw::GameObject> WeAppreciate_TakeAppStoreNative;
  bw::Ref<bw::GameObject> reviewPanel;
  bw::Ref<UI_DynamicRateUsMenu_Stars> Ratingpanel_Starts;
  bw::Ref<UI_DynamicRateUsMenu_Stars> LocalReviewpanel_Starts;
  bw::Ref<UI_DynamicRateUsMenu_Stars> Reviewpanel_Starts;
  bw::Ref<bw::GameObject> LaterButton;
  std::function<void()> RateUSFinish_Event;
  bw::Ref<bw::InputField> inputField_Tittle;
  bw::Ref<bw::InputField> inputField_Review;
  BW_FIELDS(MainRateUSPanel, CommonPanel, RateUs_LaterPanel, WeAppreciate_TakeLocalreview,
            WeAppreciate_TakeAppStoreNative, reviewPanel, Ratingpanel_Starts, LocalReviewpanel_Starts,
            Reviewpanel_Starts, LaterButton, inputField_Tittle, inputField_Review)

  void Activate(RateUsMenuType rateUsMenuType);
  void RateUsLater_ButonPressed();
  // A star press: UserRating = p (clamped to 1..5) and LaterButton hidden.
  void ChoseStars(int p);
  void ReveivedPlayerRating();
  void Submit_rating();
  void Activate_ReviewWrtting_Panel();
  void Send_Review();
  void NotNow_ButtonPressed();
  void Ok_ButtonPresses_LocalReviewPrompt_Panel();
  void GotoRateUsPage();
  void Update_RateUsStausTo_Received();
  // Deletes every preference (a developer control).
  void ClearPlayerPrefs();
  void ActivateRatingPanel() { Activate(RateUsMenuType::RatingPanel); }
  BW_METHODS(RateUsLater_ButonPressed, ReveivedPlayerRating, Submit_rating, Activate_ReviewWrtting_Panel,
             Send_Review, NotNow_ButtonPressed, Ok_ButtonPresses_LocalReviewPrompt_Panel, GotoRateUsPage,
             Update_RateUsStausTo_Received, ClearPlayerPrefs, ActivateRatingPanel)

  // The preference "RateUs_Status" (0 when never written).
  static int RateUsStatus();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Close();
  static void SetStatus(int status);
};

}  // namespace game

BW_ENUM(game::RateUsMenuType, None, RatingPanel, WeAppreciate_TakeLocalreview,
        WeAppreciate_TakeAppStoreNative, ReviewWrtting_Panel)
