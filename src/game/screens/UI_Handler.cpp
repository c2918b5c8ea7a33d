/*
 * Claims the static Instance pointer on waking, links the save component to a small adapter, then
 * walks a timed start-up routine that ends by opening the main menu. Balance changes arrive from
 * the save through that adapter and go out to two counters, the hub's own and the gameplay
 * screen's. The hub's count and bubble run as routines with stored handles, so a new one stops its
 * predecessor. Coins in flight end by starting the bubble, which in turn starts the count.
 */
#include "game/screens/UI_Handler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/economy/CashEffects.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/resources/UI_AssetsLoading.h"
#include "game/common/ItemMenuHost.h"
#include "game/screens/StaggeredMenu.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_mainMenu.h"
#include "game/settings/MusicManager.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_Handler)

namespace game {

std::string UI_Handler::DayLabel(int day) {
  // Sixteen bytes hold the longest 32-bit int, eleven characters with its sign, plus the
  // terminator. The width in the format is a minimum, so longer numbers are not cut.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", day);
  return std::string("DAY ") + digits;
}

void UI_Handler::Awake() {
  // Only a persistent copy gives way. With isPersistant off, a newcomer takes over Instance and
  // the loading host even while another hub holds them.
  if (isPersistant && Instance && Instance != this) {
    // OnEnable and Start test this flag, so a copy that still receives those calls after asking
    // for its own destruction starts no second set-up.
    duplicate_ = true;
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
  AssetsLoadingHost::Current = this;
  if (isPersistant) world().DontDestroyOnLoad(gameObject());
  LinkSaveComponent();
}

// Runs in Awake and again during start-up, so a save component that was not there at first is
// still linked. A reference already set is kept. The save receives the address of a member of this
// hub, which is valid only as long as the hub lives.
void UI_Handler::LinkSaveComponent() {
  if (!_GameInfo_JsonData) _GameInfo_JsonData = GetComponent<GameInfo_jsonData>();
  if (GameInfo_jsonData* save = _GameInfo_JsonData.get()) save->SetHub(&saveHub_);
}

int UI_Handler::SaveHub::CurrentLevelHeartCount() const {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs && refs->CurrentLevel ? refs->CurrentLevel->LevelHeartCount() : 0;
}

// The adapter holds no pointer back to its owner and goes through Instance, so a balance change
// with no hub up is dropped.
void UI_Handler::SaveHub::UpdateCashValue(int cash, CoinAnimBehaviour behaviour) {
  if (UI_Handler* hub = UI_Handler::Instance) hub->UpdateCashValue(cash, behaviour);
}

void UI_Handler::SaveHub::UpdateCashValueInGame(int cash, CoinAnimBehaviour behaviour) {
  if (UI_Handler* hub = UI_Handler::Instance) hub->UpdateCashValueInGame(cash, behaviour);
}

void UI_Handler::UpdateCashValue(int amount, CoinAnimBehaviour coinAnimBehaviour) {
  switch (coinAnimBehaviour) {
    case CoinAnimBehaviour::None:
      // A count still running would overwrite the number on its next frame, so it is stopped
      // before the text is set.
      if (cashCount_) StopRoutine(cashCount_);
      cashCount_ = {};
      if (Cashtext_text) Cashtext_text->text = std::to_string(amount);
      break;
    case CoinAnimBehaviour::JustAnimateText:
      if (cashCount_) StopRoutine(cashCount_);
      // The amount is not used here: the routine takes its target from the save, which must
      // therefore hold the new balance by the time the routine begins.
      cashCount_ = StartRoutine(MoneyIncreasing_Animation(Cashtext_text));
      break;
    case CoinAnimBehaviour::AnimateWaithCoinsAnimation:
      break;  // the coins' bubble counts it when they land
  }
}

void UI_Handler::UpdateCashValueInGame(int amount, CoinAnimBehaviour coinAnimBehaviour) {
  if (UI_GamePlay* screen = _UI_GamePlay.get()) screen->ShowCash(amount, coinAnimBehaviour != CoinAnimBehaviour::None);
}

int UI_Handler::ShownCash() const {
  if (!Cashtext_text) return -1;
  const std::string& shown = Cashtext_text->text;
  char* end = nullptr;
  long value = std::strtol(shown.c_str(), &end, 10);
  // Leading digits are enough here, so "250 coins" reads as 250, while the count routine below
  // starts from 0 unless the whole text is a number.
  return end == shown.c_str() ? 0 : static_cast<int>(value);
}

bw::Routine UI_Handler::MoneyIncreasing_Animation(bw::Ref<bw::Text> text) {
  if (!text) co_return;
  const std::string& shown = text->text;
  char* end = nullptr;
  long parsed = std::strtol(shown.c_str(), &end, 10);
  const int from = (end == shown.c_str() || *end != '\0') ? 0 : static_cast<int>(parsed);
  GameInfo_jsonData* save = _GameInfo_JsonData.get();
  // Read once, so a balance that changes during the count needs a new count to be shown. Without a
  // save the target is the starting number and the value stands still.
  const int to = save ? save->getCurrentCash() : from;
  float t = 0;
  while (t <= 1) {
    t += world().clock().deltaTime;
    bw::Text* label = text.get();
    if (!label) co_return;
    // From 100 to 600 with t at 0.5 this shows 100 + 250 = 350. The cap on t keeps the last frame,
    // where t passes 1, from overshooting.
    label->text = std::to_string(from + static_cast<int>((to - from) * std::min(t, 1.0f)));
    co_await bw::NextFrame();
  }
  // A float cannot hold every integer above 2^24, so the exact balance is written once more at the
  // end.
  if (bw::Text* label = text.get()) label->text = std::to_string(to);
}

void UI_Handler::ActiavteCashObj() {
  if (Cashtext_Obj) Cashtext_Obj->SetActive(true);
}

void UI_Handler::DeActiavteCashObj() {
  if (Cashtext_Obj) Cashtext_Obj->SetActive(false);
}

void UI_Handler::PlayCashAddedEffect() {
  // Two bubbles at once would both set the counter's scale each frame.
  if (bubble_) StopRoutine(bubble_);
  bubble_ = StartRoutine(BubbleEffect());
}

void UI_Handler::PlayCashAddedEffect(bw::Vec3 StarPos) {
  // Into the counter's number (the counter object's own point may be a corner of it).
  bw::Vec3 end = Cashtext_text ? Cashtext_text->gameObject()->position() : Cashtext_Obj ? Cashtext_Obj->position() : StarPos;
  BubbleEffect_WithCash(StarPos, end);
}

void UI_Handler::PlayCashAddedEffect(bw::Vec3 StarPos, bw::Vec3 EndPos) { BubbleEffect_WithCash(StarPos, EndPos); }

bw::Routine UI_Handler::BubbleEffect() {
  PlaySound(SoundType::CashAdded);
  if (cashCount_) StopRoutine(cashCount_);
  // The count has its own handle, shared with UpdateCashValue, so either path can replace it
  // without ending the bubble.
  cashCount_ = StartRoutine(MoneyIncreasing_Animation(Cashtext_text));
  bw::Ref<bw::Text> label = Cashtext_text;
  float T = 0;
  while (T <= 1) {
    T += world().clock().deltaTime;
    // The last pass reads the curve slightly beyond 1 and nothing resets the scale afterwards, so
    // the curve has to end at 1 for the counter to return to normal size. An empty curve keeps the
    // scale at 1.
    const float c = BubbleEffect_Curve.keys.empty() ? 1.0f : BubbleEffect_Curve.Evaluate(T);
    if (bw::Text* text = label.get()) text->gameObject()->SetLocalScale({c, c, c});
    co_await bw::NextFrame();
  }
  bubble_ = {};
}

void UI_Handler::CashPlusPlus() {
  if (GameInfo_jsonData* save = _GameInfo_JsonData.get()) save->AddMoreCash(500, CoinAnimBehaviour::JustAnimateText);
}

void UI_Handler::CashMinusmInus() {
  if (GameInfo_jsonData* save = _GameInfo_JsonData.get()) save->AddMoreCash(-500, CoinAnimBehaviour::JustAnimateText);
}

void UI_Handler::test_CashMovement() {
  if (DummyCashPos) PlayCashAddedEffect(DummyCashPos->position());
}

void UI_Handler::OnEnable() {
  if (duplicate_) return;
  if (_UI_GamePlay) _UI_GamePlay->DeactivatemainMenu();
  StartRoutine(SetUpAllaGameData());
}

void UI_Handler::Start() {
  if (duplicate_) return;
  if (uI_AssetsLoading) uI_AssetsLoading->Initialize();
}

void UI_Handler::OnDestroy() {
  // A duplicate never took these pointers, so the comparison keeps its destruction from clearing
  // those of the hub still in office.
  if (Instance == this) Instance = nullptr;
  if (AssetsLoadingHost::Current == this) AssetsLoadingHost::Current = nullptr;
}

int UI_Handler::SavedCurrentDay() const {
  if (GameInfo_jsonData* save = _GameInfo_JsonData.get()) return save->GetUnlocked_Day();
  return 1;
}

bw::Routine UI_Handler::SetUpAllaGameData() {
  setUpDone_ = false;
  co_await bw::Seconds(0.1f);
  LinkSaveComponent();  // the save component on the hub's object; it loads itself
  co_await bw::Seconds(0.1f);
  if (GameInfo_jsonData* save = _GameInfo_JsonData.get()) save->MakeTransection(0, CoinAnimBehaviour::None);
  co_await bw::Seconds(0.1f);
  InitializeDayNumber_UIInfo(SavedCurrentDay());
  if (ItemMenuHost* menu = ItemMenuHost::Current) menu->SetUp_Dic();
  co_await bw::Seconds(0.1f);
  co_await bw::Seconds(0.1f);
  if (UI_mainMenu* menu = _UI_mainMenu.get())
    menu->ActivatemainMenu();
  else
    bw::Log::Warn("UI_Handler: no main menu on the hub; nothing opens");
  // No wait separates this from the menu's opening, so the name is in place for the welcome check
  // that the menu makes after its own delay.
  if (GameInfo_jsonData* save = _GameInfo_JsonData.get()) PlayerName = save->GetplayerName();
  if (!PlayerName.empty()) analytics::ReportGameDataV3({"UserLoggedInAgain"});
  setUpDone_ = true;
}

void UI_Handler::InitializeDayNumber_UIInfo(int day) {
  CurrentDayID = day;
  // The label must be built before the menu refreshes, because InitializeLevel_UIInfo copies
  // CurrentDayID_String into its text.
  CurrentDayID_String = DayLabel(day);
  if (UI_mainMenu* menu = _UI_mainMenu.get()) menu->InitializeLevel_UIInfo();
}

void UI_Handler::OnOff_ResourcesWaitPanel(bool show) {
  if (ResourcesWaitPanel) ResourcesWaitPanel->SetActive(show);
}

void UI_Handler::DisAbleEnable_Canvas() {
  if (bw::Canvas* canvas = _Canvas.get())
    canvas->sortingOrder = 2;
  else
    bw::Log::Warn("UI_Handler: no canvas named for the hub; its sorting order stays as it is");
}

bw::Routine UI_Handler::PerformActionAfterDeley(float delay, Action action) {
  co_await bw::Seconds(delay);
  if (action) action();
}

void UI_Handler::AsyncActivationMethod(StaggeredMenu* menu, bool activate, Action callback) {
  StartRoutine(AsyncActivation(menu, activate, std::move(callback)));
}

void UI_Handler::BubbleEffect_WithCash(bw::Vec3 StartPos, bw::Vec3 EndPos) {
  if (!CashImage) {
    PlayCashAddedEffect();  // no coin to fly: the counter still bubbles and counts
    return;
  }
  // The coins may land after the hub is gone, so the closure keeps a tracked reference and then
  // does nothing.
  bw::Ref<UI_Handler> self(this);
  StartRoutine(cash::CoinsTo(bw::Ref<bw::Component>(this), CashImage, StartPos, EndPos, Raius, [self] {
    if (UI_Handler* hub = self.get()) hub->PlayCashAddedEffect();
  }));
}

bw::Routine UI_Handler::DelayFor20Sec() {
  co_await bw::Seconds(10);
  // This routine only ever sets the flag, which also starts out true, so whoever starts it has to
  // clear the flag for the wait to be visible.
  Is20_SecCompleted = true;
}

bw::Routine UI_Handler::AsyncActivation(StaggeredMenu* menu, bool activate, Action callback) {
  if (!menu) co_return;
  // A sub-menu that is a component is tracked, so a menu destroyed between frames ends the routine.
  auto* component = dynamic_cast<bw::Component*>(menu);
  bw::Ref<bw::Component> alive(component);
  // A menu that is not a component cannot be tracked: this stays false for it, and its owner must
  // keep it alive until the callback.
  auto gone = [&] { return component && !alive; };

  menu->DisableScrollView();
  bw::Input* input = bw::Input::Current();
  float screenWidth = input ? input->screenSize().x : bw::Input::kDesignWidth;
  menu->SetAnchoredPosition(screenWidth, 0, 0);
  const int entries = menu->EntryCount();
  // With 3 entries the index is 2, so the sub-menu appears with one entry still to prepare; with
  // 12 it is 5, which leaves seven.
  const int enableIndex = entries <= 4 ? entries - 1 : 5;
  int count = 0;
  for (int i = 0; i < entries; ++i) {
    menu->DeselectEntry(i);
    menu->MoveEntryDown(i);
    ++count;
    if (count == enableIndex && activate)
      if (bw::GameObject* object = menu->MenuObject()) object->SetActive(true);
    // No frame is waited after the last entry, so the callback follows its move directly.
    if (i + 1 < entries && menu->UsesAsyncActivation()) {
      co_await bw::NextFrame();
      if (gone()) co_return;
    }
  }
  // Also runs when `activate` is false, but not when the menu was destroyed on the way.
  if (callback) callback();
}

GameInfo_jsonData* HubSaveData() {
  UI_Handler* hub = UI_Handler::Instance;
  return hub ? hub->_GameInfo_JsonData.get() : nullptr;
}

UI_GamePlay* HubGamePlay() {
  UI_Handler* hub = UI_Handler::Instance;
  return hub ? hub->_UI_GamePlay.get() : nullptr;
}

}  // namespace game
