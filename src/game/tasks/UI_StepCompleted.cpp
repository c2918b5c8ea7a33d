#include "game/tasks/UI_StepCompleted.h"

#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/ServiceSeams.h"
#include "game/tasks/Step.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_StepCompleted)

namespace game {

namespace {

// The save component: the hub's own, else any in the scene.
GameInfo_jsonData* SaveData(bw::World& world) {
  if (UI_Handler* hub = UI_Handler::Instance)
    if (auto* data = hub->gameObject()->GetComponent<GameInfo_jsonData>()) return data;
  return world.FindObjectOfType<GameInfo_jsonData>(true);
}

}  // namespace

void UI_StepCompleted::Awake() {
  // Woken the first time the panel shows, so the button is ready before any press reaches it.
  if (bw::Button* button = CollectBtn.get()) {
    bw::Ref<UI_StepCompleted> self(this);
    button->onClick.AddListener([self] {
      if (UI_StepCompleted* panel = self.get()) panel->CollectButtonPressed();
    });
  }
}

void UI_StepCompleted::OnEnable() {
  if (open_) world().clock().timeScale = 0;
}

void UI_StepCompleted::OnDisable() {
  // Whatever hides the open panel (a hidden screen, destruction), game time must not stay stopped.
  if (open_) world().clock().timeScale = 1;
}

void UI_StepCompleted::ActivateStepCompetedPanel(const std::string& headerInfo, int cashAmount,
                                                 Action CompletedCallback) {
  Step::ReportSection(headerInfo, "complete");
  _CompletedCallback = std::move(CompletedCallback);
  header_ = headerInfo;
  amount_ = cashAmount;
  open_ = true;
  if (bw::Text* header = Header_StepInfoTxt.get()) header->text = headerInfo;
  if (bw::Text* amount = AmountTxt.get()) amount->text = std::to_string(cashAmount);
  gameObject()->SetActive(true);
  // Stopped only while the player can see the panel and so collect from it (OnEnable stops it
  // again if a hidden screen shows the open panel later).
  if (gameObject()->activeInHierarchy())
    world().clock().timeScale = 0;
  else
    bw::Log::Warn("step-completed panel opened under a hidden screen; game time keeps running");
}

void UI_StepCompleted::CollectButtonPressed() {
  if (!open_) return;
  open_ = false;
  // Coins fly from the card to the gameplay screen's cash counter, which counts up meanwhile.
  UI_Handler* hub = UI_Handler::Instance;
  UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr;
  if (hub && screen && CashPos && screen->CashImage)
    hub->BubbleEffect_WithCash(CashPos->position(), screen->CashImage->gameObject()->position());
  if (GameInfo_jsonData* data = SaveData(world()))
    data->AddMoreCashForSteps(amount_, CoinAnimBehaviour::JustAnimateText);
  else
    bw::Log::Warn("step reward of ", amount_, ": no save data to credit it to");
  gameObject()->SetActive(false);
  world().clock().timeScale = 1;
  if (header_ != kNoInterstitialStep) seams::ShowInterstitial("step_" + header_);
  Action action = std::move(_CompletedCallback);
  _CompletedCallback = nullptr;
  if (action) action();
}

void UI_StepCompleted::CloseWithoutReward() {
  open_ = false;
  _CompletedCallback = nullptr;
  gameObject()->SetActive(false);
  world().clock().timeScale = 1;
}

void UI_StepCompleted::SceneLoadGuard::BeginFrame(bw::World& world) {
  int loads = world.scenes().scenesLoaded();
  if (loads == seenLoads_) return;
  seenLoads_ = loads;
  for (UI_StepCompleted* panel : world.FindObjectsOfType<UI_StepCompleted>(true))
    if (panel->IsOpen()) panel->CloseWithoutReward();
  world.clock().timeScale = 1;
}

}  // namespace game
