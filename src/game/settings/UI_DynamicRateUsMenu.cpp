/*
 * Runs the rate-us dialog as a set of panels from which Activate() shows the combination for one
 * step. The step panels are hidden before the wanted ones open, so nothing of the previous step
 * stays on screen. A rating travels from a star row through ChoseStars() into the static
 * UserRating, which ReveivedPlayerRating() reads to pick the next step. Buttons that end the
 * dialog store a status first and then call Close(), which runs the caller's callback last.
 */
#include "game/settings/UI_DynamicRateUsMenu.h"

#include <algorithm>

#include "game/persistence/GamePrefs.h"
#include "game/settings/UI_DynamicRateUsMenu_Stars.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputField.h"

BW_REGISTER_COMPONENT(game::UI_DynamicRateUsMenu)

namespace game {

namespace {
// A reference that resolves to null is skipped, so an unassigned panel does not stop the rest of a
// step from showing.
void Show(const bw::Ref<bw::GameObject>& object, bool show) {
  if (bw::GameObject* o = object.get()) o->SetActive(show);
}
std::string FieldText(const bw::Ref<bw::InputField>& field) {
  bw::InputField* f = field.get();
  return f ? f->text : std::string();
}
}  // namespace

void UI_DynamicRateUsMenu::Awake() { Instance = this; }

void UI_DynamicRateUsMenu::OnDestroy() {
  // The check keeps a dialog that is destroyed late from clearing the pointer of another one that
  // woke after it.
  if (Instance == this) Instance = nullptr;
}

int UI_DynamicRateUsMenu::RateUsStatus() {
  return prefs::GetInt(RateUs_Status_Pref, RateUsStatus_NotShownYet);
}

void UI_DynamicRateUsMenu::SetStatus(int status) { prefs::SetInt(RateUs_Status_Pref, status); }

void UI_DynamicRateUsMenu::Activate(RateUsMenuType rateUsMenuType) {
  Show(CommonPanel, false);
  Show(RateUs_LaterPanel, false);
  Show(WeAppreciate_TakeLocalreview, false);
  Show(WeAppreciate_TakeAppStoreNative, false);
  Show(reviewPanel, false);
  gameObject()->SetActive(true);
  Show(MainRateUSPanel, true);
  switch (rateUsMenuType) {
    case RateUsMenuType::RatingPanel:
      // Puts out the stars only; UserRating is static and keeps its last value until a star is
      // pressed.
      if (auto* row = Ratingpanel_Starts.get()) row->Initialize();
      // ChoseStars() hides this button, so the rating step has to bring it back each time it
      // opens.
      Show(LaterButton, true);
      Show(CommonPanel, true);
      Show(RateUs_LaterPanel, true);
      break;
    case RateUsMenuType::WeAppreciate_TakeLocalreview:
      if (auto* row = LocalReviewpanel_Starts.get()) row->Initialize(UserRating);
      Show(CommonPanel, false);
      Show(WeAppreciate_TakeLocalreview, true);
      break;
    case RateUsMenuType::WeAppreciate_TakeAppStoreNative:
      Show(CommonPanel, true);
      Show(WeAppreciate_TakeAppStoreNative, true);
      break;
    case RateUsMenuType::ReviewWrtting_Panel:
      if (auto* row = Reviewpanel_Starts.get()) row->Initialize(UserRating);
      Show(reviewPanel, true);
      break;
    case RateUsMenuType::None:
      break;
  }
}

void UI_DynamicRateUsMenu::ChoseStars(int p) {
  // Star rows and the store threshold rely on this range: 0 becomes 1 and 7 becomes 5.
  UserRating = std::clamp(p, 1, 5);
  Show(LaterButton, false);
}

void UI_DynamicRateUsMenu::ReveivedPlayerRating() {
  // With the threshold at 3, ratings 4 and 5 go to the store panel and 1 to 3 to the local review.
  Activate(UserRating > kStoreRatingAbove ? RateUsMenuType::WeAppreciate_TakeAppStoreNative
                                          : RateUsMenuType::WeAppreciate_TakeLocalreview);
}

void UI_DynamicRateUsMenu::RateUsLater_ButonPressed() {
  // Stored before Close(), so a finish callback that calls RateUsStatus() does not read the
  // earlier status.
  SetStatus(RateUsStatus_AlradyFrstShown);
  Close();
}

void UI_DynamicRateUsMenu::NotNow_ButtonPressed() {
  SetStatus(RateUsStatus_AlradyFrstShown);
  Close();
}

void UI_DynamicRateUsMenu::Update_RateUsStausTo_Received() { SetStatus(RateUsStatus_Recieived); }

void UI_DynamicRateUsMenu::Submit_rating() {
  bw::Log::Info("rate us: rating ", UserRating);
  Update_RateUsStausTo_Received();
  Close();
}

void UI_DynamicRateUsMenu::Activate_ReviewWrtting_Panel() { Activate(RateUsMenuType::ReviewWrtting_Panel); }

void UI_DynamicRateUsMenu::Send_Review() {
  bw::Log::Info("rate us: rating ", UserRating, ", review \"", FieldText(inputField_Tittle), "\": \"",
                FieldText(inputField_Review), "\"");
  Update_RateUsStausTo_Received();
  Close();
}

void UI_DynamicRateUsMenu::Ok_ButtonPresses_LocalReviewPrompt_Panel() {
  Update_RateUsStausTo_Received();
  Close();
}

void UI_DynamicRateUsMenu::GotoRateUsPage() {
  Update_RateUsStausTo_Received();
  Close();
}

void UI_DynamicRateUsMenu::ClearPlayerPrefs() {
  bw::Preferences* p = world().preferences();
  if (!p) return;
  p->DeleteAll();
  // A failed save is only logged; the deletion in memory has been requested by then.
  if (auto s = p->Save(); !s) bw::Log::Warn("preferences not saved: ", s.message());
}

void UI_DynamicRateUsMenu::Close() {
  Show(CommonPanel, false);
  Show(RateUs_LaterPanel, false);
  Show(WeAppreciate_TakeLocalreview, false);
  Show(WeAppreciate_TakeAppStoreNative, false);
  Show(reviewPanel, false);
  Show(MainRateUSPanel, false);
  gameObject()->SetActive(false);
  // The callback runs from a local copy, so it may replace or clear RateUSFinish_Event while
  // running. Coming after the hiding, it can also reopen the dialog without Close() hiding it
  // again.
  if (auto finish = RateUSFinish_Event) finish();
}

}  // namespace game
