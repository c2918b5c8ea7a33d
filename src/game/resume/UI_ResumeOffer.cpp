/*
 * Decides once whether to offer the stored level: Update waits until the menu is ready, reads the
 * keeper's record, fills in the text and shows the panel. The two buttons then close the panel and
 * call the keeper. decided_ is set on the first ready frame whether or not a record exists, while
 * offered_ is set only when an offer was made, so later frames just watch for the menu going away.
 */
#include "game/resume/UI_ResumeOffer.h"

#include "game/resume/LevelResume_Keeper.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_WelcomePanel.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_ResumeOffer)

namespace game {

void UI_ResumeOffer::Start() {
  if (Panel) Panel->SetActive(false);
  // The listeners test a Ref before using it, so a click that comes after the component is gone
  // does nothing.
  bw::Ref<UI_ResumeOffer> self(this);
  if (bw::Button* yes = ContinueButton.get())
    yes->onClick.AddListener([self] {
      if (self) self->ContinuePressed();
    });
  if (bw::Button* no = NewButton.get())
    no->onClick.AddListener([self] {
      if (self) self->NewPressed();
    });
}

bool UI_ResumeOffer::MenuShown() {
  UI_Handler* hub = UI_Handler::Instance;
  UI_mainMenu* menu = hub ? hub->_UI_mainMenu.get() : nullptr;
  return menu && menu->gameObject()->activeInHierarchy();
}

bool UI_ResumeOffer::MenuReady() {
  if (!MenuShown()) return false;
  // MenuShown has just proved the hub and the menu non-null, so neither is checked again.
  UI_mainMenu* menu = UI_Handler::Instance->_UI_mainMenu.get();
  if (!menu->StartButton || !menu->StartButton->gameObject()->activeInHierarchy()) return false;
  return !(menu->_UI_WelcomePanel && menu->_UI_WelcomePanel->gameObject()->activeInHierarchy());
}

void UI_ResumeOffer::Update() {
  // A level started past the offer (the menu is gone): the offer goes with the menu; the level's
  // first kept zone replaces the record.
  if (offered_ && Panel && Panel->activeSelf() && !MenuShown()) Panel->SetActive(false);
  if (decided_ || !MenuReady()) return;
  decided_ = true;
  LevelResume_Keeper* keeper = Keeper.get();
  // The conditional yields a temporary optional, which the const reference keeps alive to the end
  // of the scope.
  const auto& record = keeper ? keeper->Stored() : std::nullopt;
  if (!record) return;
  if (bw::Text* text = Detail.get()) {
    const int done = record->TaskIndex;
    const int all = static_cast<int>(record->Tasks.size());
    // A day's look (from the DAY card, or one level template played from Start) or the DIY look.
    const bool day = record->Route == "day" || !record->LevelTemplate.empty();
    // With ActualLevelID 3, TaskIndex 2 and four tasks this reads "Day 3: 2 of 4 steps done".
    text->text = (day ? "Day " + std::to_string(record->ActualLevelID) : std::string("Your own look")) +
                 ": " + std::to_string(done) + " of " + std::to_string(all) + " steps done";
  }
  if (Panel) Panel->SetActive(true);
  offered_ = true;
}

void UI_ResumeOffer::ContinuePressed() {
  if (Panel) Panel->SetActive(false);
  LevelResume_Keeper* keeper = Keeper.get();
  // Read again at the press, since the record seen when the offer was made is not kept here.
  const auto& record = keeper ? keeper->Stored() : std::nullopt;
  if (!record) {
    bw::Log::Warn("UI_ResumeOffer: nothing to continue");
    return;
  }
  keeper->Continue(*record);
}

void UI_ResumeOffer::NewPressed() {
  if (Panel) Panel->SetActive(false);
  if (LevelResume_Keeper* keeper = Keeper.get()) keeper->New();
}

}  // namespace game
