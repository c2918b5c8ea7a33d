/*
 * Runs the daily bonus panel as a small state machine: Offer leads to Prize directly (cash only)
 * or through AwaitingAd, and a prize with an item ends in ClaimPanel before Closed. Update watches
 * the main menu appear and vanish and opens or withdraws the offer. Each choice checks the stage
 * and moves it on before anything is paid, and the day is claimed before the cash is added. Timed
 * parts run as routines, so they look up what they need again after a wait.
 */
#include "game/gallery/UI_DailyBonusMenu.h"

#include <string>

#include "game/economy/CashEffects.h"
#include "game/gallery/DailyRewards.h"
#include "game/menus/ItemButtons.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/ToolUnlock_Manager.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/menus/UnlockedItems_Data.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_WelcomePanel.h"
#include "game/screens/UI_mainMenu.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_DailyBonusMenu)

namespace game {

void UI_DailyBonusMenu::Awake() {
  // The first panel to wake keeps the slot, and OnDestroy clears it only for its owner, so
  // destroying a second panel leaves the first one reachable.
  if (!Instance) Instance = this;
}

void UI_DailyBonusMenu::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool UI_DailyBonusMenu::shown() const { return Screen && Screen->activeInHierarchy(); }

// A hub that has not finished its set-up counts as no menu, so the offer waits for it.
bool UI_DailyBonusMenu::MainMenuShown() const {
  UI_Handler* hub = UI_Handler::Instance;
  UI_mainMenu* menu = hub && hub->setUpDone() ? hub->_UI_mainMenu.get() : nullptr;
  return menu && menu->gameObject()->activeInHierarchy();
}

void UI_DailyBonusMenu::Update() {
  // Each appearance of the main menu is one chance to offer the day's bonus.
  const bool menuShown = OpenWithMainMenu && MainMenuShown();
  // Only the change from hidden to shown starts the routine. Without the comparison a new one
  // would start every frame. Turning OpenWithMainMenu off reads as the menu going away.
  if (menuShown && !menuWasShown_) StartRoutine(OpenAfterMenuSettles());
  // An offer nobody took goes with the menu (a level started); it comes back with the menu.
  if (!menuShown && menuWasShown_ && stage_ == Stage::Offer) Deactivate();
  // Stored last, because both tests above compare against the previous frame.
  menuWasShown_ = menuShown;
}

bw::Routine UI_DailyBonusMenu::OpenAfterMenuSettles() {
  co_await bw::Seconds(kMenuSettle);
  // A new player names themself first.
  auto named = [] {
    // A missing hub, menu or welcome panel counts as closed, so the wait cannot hang on something
    // that does not exist.
    UI_Handler* hub = UI_Handler::Instance;
    UI_mainMenu* menu = hub ? hub->_UI_mainMenu.get() : nullptr;
    UI_WelcomePanel* welcome = menu ? menu->_UI_WelcomePanel.get() : nullptr;
    return !welcome || !welcome->gameObject()->activeInHierarchy();
  };
  co_await bw::Until(named);
  // The waits can take long, so both conditions are tested again: the menu may have gone, or the
  // panel may have been opened by another caller.
  if (MainMenuShown() && !shown()) OpenIfDue();
}

bool UI_DailyBonusMenu::OpenIfDue() {
  if (!_DailyRewards || _DailyRewards->availableReward() == 0) return false;
  Activate();
  return true;
}

void UI_DailyBonusMenu::Activate() {
  if (Screen) Screen->SetActive(true);
  if (DailyBonus_Panel) DailyBonus_Panel->SetActive(false);
  if (RewardClaim_Panel) RewardClaim_Panel->SetActive(false);
  // Every opening starts again at Offer, whatever stage the last one reached. Whether a reward is
  // still due is settled later by ClaimPrize.
  stage_ = Stage::Offer;
  ++adRequest_;  // an answer to an earlier opening's request pays nothing here
  if (_DailyRewards) _DailyRewards->UpdateView();
  StartRoutine(PopIn());
}

bw::Routine UI_DailyBonusMenu::PopIn() {
  // The list holds pointers to the Ref fields, so each may be unset. All pieces are hidden first,
  // then the panel shows at once and the logo, cash and gift follow at 0.1, 0.2 and 0.3 s.
  for (auto* piece : {&DailyBonus_Panel, &Logo, &Cash, &Gift})
    if (*piece) (*piece)->SetActive(false);
  if (DailyBonus_Panel) DailyBonus_Panel->SetActive(true);
  co_await bw::Seconds(kPopStep);
  if (Logo) Logo->SetActive(true);
  co_await bw::Seconds(kPopStep);
  if (Cash) Cash->SetActive(true);
  co_await bw::Seconds(kPopStep);
  if (Gift) Gift->SetActive(true);
}

void UI_DailyBonusMenu::Deactivate() {
  stage_ = Stage::Closed;
  // Makes a pending advertisement answer stale: if request 5 is open, the counter becomes 6 and
  // the answer for 5 no longer matches.
  ++adRequest_;
  if (Screen) Screen->SetActive(false);
}

// The amount goes to the save data before any coins are started, so the animation is only for
// show. Without save data nothing is paid and only a warning is logged.
void UI_DailyBonusMenu::Pay(int amount) {
  GameInfo_jsonData* save = HubSaveData();
  if (!save) {
    bw::Log::Warn("UI_DailyBonusMenu: no save data; ", amount, " cash could not be paid");
    return;
  }
  save->AddMoreCash(amount, CoinAnimBehaviour::AnimateWaithCoinsAnimation);
  UI_Handler* hub = UI_Handler::Instance;
  if (!DailyBonus_Panel || !CashTarget) {
    ShowBalance();
  } else if (CoinPicture) {
    // The coins may land after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    bw::Ref<UI_DailyBonusMenu> self(this);
    StartRoutine(cash::CoinsTo(bw::Ref<bw::Component>(this), CoinPicture, DailyBonus_Panel->position(),
                               CashTarget->position(), hub ? hub->Raius : 40.0f, [self] {
                                 if (self) self->ShowBalance();
                               }));
  } else {
    if (hub) hub->BubbleEffect_WithCash(DailyBonus_Panel->position(), CashTarget->position());
    ShowBalance();
  }
}

// Reads the balance from the save data instead of adding to the shown text, so calling it twice,
// as after two payments, is harmless.
void UI_DailyBonusMenu::ShowBalance() {
  UI_Handler* hub = UI_Handler::Instance;
  GameInfo_jsonData* save = HubSaveData();
  if (UI_mainMenu* menu = hub ? hub->_UI_mainMenu.get() : nullptr)
    if (menu->CashText && save) menu->CashText->text = std::to_string(save->getCurrentCash());
}

void UI_DailyBonusMenu::PayCashOnly() {
  // The claim comes first: a reward taken in the meantime (another opening) pays nothing.
  const int day = _DailyRewards ? _DailyRewards->ClaimPrize() : 0;
  if (day == 0) {
    bw::Log::Info("UI_DailyBonusMenu: no reward is due; nothing paid");
  } else {
    Pay(kCashOnly);
  }
  // The panel closes whether or not anything was paid.
  Deactivate();
}

void UI_DailyBonusMenu::GetDailyReward_OnlyCash() {
  if (stage_ != Stage::Offer) return;
  // Leaving Offer before paying is what makes a second tap, or a tap on the other button, return
  // at the check above.
  stage_ = Stage::Prize;
  PayCashOnly();
}

void UI_DailyBonusMenu::GetDailyReward_CashnPrize() {
  if (stage_ != Stage::Offer) return;
  stage_ = Stage::AwaitingAd;
  // The number is captured by the callback below and must still be current when the answer
  // arrives.
  const uint64_t request = ++adRequest_;
  if (DailyBonus_Panel) DailyBonus_Panel->SetActive(false);
  WarningPanel* gate = WarningPanel::Instance;
  if (!gate) {
    bw::Log::Warn("UI_DailyBonusMenu: no rewarded-advertisement gate; the cash-only bonus is paid");
    // Without a gate the player is treated as having declined. The stage is already AwaitingAd, so
    // AdCallBack accepts the call.
    AdCallBack(false);
    return;
  }
  bw::Ref<UI_DailyBonusMenu> self(this);
  gate->ShowDummy_AdPanel(
      [self, request](bool granted) {
        if (self && self->adRequest_ == request) self->AdCallBack(granted);
      },
      kPlacement);
}

void UI_DailyBonusMenu::AdCallBack(bool GiveReward) {
  if (stage_ != Stage::AwaitingAd) return;
  // The first answer leaves AwaitingAd, so a repeated one returns above and cannot claim or pay
  // again.
  stage_ = Stage::Prize;
  if (!GiveReward) {
    PayCashOnly();
    return;
  }
  const int day = _DailyRewards ? _DailyRewards->ClaimPrize() : 0;
  if (day == 0) {
    bw::Log::Info("UI_DailyBonusMenu: no reward is due; nothing paid");
    Deactivate();
    return;
  }
  Pay(kCashWithAd);
  // A nonzero day can only have come from _DailyRewards, so it is not null here.
  const RewardEntry* entry = _DailyRewards->RewardOfDay(day);
  const bool hasItem = entry && entry->UnlockItemData.itemType != ItemType::None;
  if (hasItem) {
    if (UnlockedItems_Data* unlocks = UnlockedItems_Data::Instance)
      unlocks->SetTo_UnlockStatus(entry->UnlockItemData.itemType, entry->UnlockItemData.itemID);
    else
      bw::Log::Warn("UI_DailyBonusMenu: no unlock records; day ", day, "'s item is shown but not kept");
  } else {
    // A day without an item pays 600 + 200 = 800 in total, as two separate payments.
    Pay(kNoItemExtra);
  }
  StartRoutine(ShowPrize(day));
}

bw::Routine UI_DailyBonusMenu::ShowPrize(int day) {
  co_await bw::Seconds(kPrizeDelay);
  // The entry is looked up again by day, so no pointer has to stay valid across the wait. A day
  // without an item closes the panel here, after the same 1 s delay.
  const RewardEntry* entry = _DailyRewards ? _DailyRewards->RewardOfDay(day) : nullptr;
  if (!entry || entry->UnlockItemData.itemType == ItemType::None) {
    Deactivate();
    co_return;
  }
  UpdateRewardIcon(entry->UnlockItemData);
  if (ClaimText) ClaimText->text = DailyRewards::ClaimedMessage(kCashWithAd, "cash") + " Plus a new look.";
  if (RewardClaim_Panel) RewardClaim_Panel->SetActive(true);
  stage_ = Stage::ClaimPanel;
}

void UI_DailyBonusMenu::ClaimReward() {
  // Cash and item were already given in AdCallBack, so this button only refreshes the reward view
  // and closes.
  if (stage_ != Stage::ClaimPanel) return;
  if (_DailyRewards) _DailyRewards->UpdateView();
  Deactivate();
}

void UI_DailyBonusMenu::UpdateRewardIcon(const UnlockItemData& UnlockItemInfo) {
  if (!Orignal_IconPrefeb) return;
  Orignal_IconPrefeb->SetActive(true);
  auto* icon = Orignal_IconPrefeb->GetComponentInChildren<DynamicUnlockItem_Icon>();
  // A plain search of the hub's item menu: looking an item up must not open its menu behind the
  // panel, and the menu may not have been opened yet in this run.
  UI_Handler* hub = UI_Handler::Instance;
  MakeUp_ScrolMenu* menu = hub ? hub->MakeUp_ScrolMenu.get() : nullptr;
  // If several sub-menus share the item type, the last one found wins. With no match, the icon
  // keeps the picture it has.
  UI_ItemsInfoHolder* holder = nullptr;
  if (menu)
    for (UI_ItemsInfoHolder* sub : menu->gameObject()->GetComponentsInChildren<UI_ItemsInfoHolder>(true))
      if (sub->itemType == UnlockItemInfo.itemType) holder = sub;
  UI_ItemData* item = holder ? holder->Get_UI_ItemDate(UnlockItemInfo.itemID) : nullptr;
  if (icon && item && !item->PreviewSprite.empty())
    icon->SetIconImage(item->PreviewSprite);
  else
    bw::Log::Info("UI_DailyBonusMenu: no preview for item ", UnlockItemInfo.itemID, "; the gift picture stays");
}

}  // namespace game
