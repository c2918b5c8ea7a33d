#pragma once
// UI_DailyBonusMenu: the daily bonus panel. It opens by itself each time the main menu appears
// with a reward due (once the welcome panel, if any, is closed; an offer not taken closes when the
// menu goes and comes back with it), and offers two ways to collect:
//   - cash only: the day is claimed and 200 cash paid at once, then the panel closes;
//   - cash and prize: a rewarded advertisement ("DailyReward"). Not watched: as cash only.
//     Watched: the day is claimed, 600 cash paid and the day's item recorded as unlocked
//     (UnlockedItems_Data.SetTo_UnlockStatus) at once; 1 s later the claim panel shows the
//     item's preview and ClaimReward closes it. A day without an item pays 200 more instead and
//     closes.
// Each opening pays at most once: the first choice spends the offer, so a second tap, the other
// button, or a late or repeated advertisement answer does nothing; nothing is paid when no
// reward is due any more (a claim from an earlier opening). The coins fly from DailyBonus_Panel to
// CashTarget, and the main menu's counter shows the new balance once they have landed (at once
// when no coins fly).
#include <cstdint>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Text;
}

namespace game {

class DailyRewards;
class DynamicUnlockItem_Icon;
struct UnlockItemData;

class UI_DailyBonusMenu : public bw::Component {
  BW_COMPONENT(UI_DailyBonusMenu, bw::Component)
 public:
  static constexpr int kCashOnly = 200;
  static constexpr int kCashWithAd = 600;
  static constexpr int kNoItemExtra = 200;
  static constexpr float kPopStep = 0.1f;
  static constexpr float kPrizeDelay = 1.0f;
  static constexpr float kMenuSettle = 0.3f;  // after the main menu appears, before the offer
  static inline const char* kPlacement = "DailyReward";
  static inline UI_DailyBonusMenu* Instance = nullptr;

  bw::Ref<bw::GameObject> Logo;
  bw::Ref<bw::GameObject> Cash;
  bw::Ref<bw::GameObject> Gift;
  bw::Ref<bw::GameObject> RewardClaim_Panel;
  bw::Ref<bw::GameObject> DailyBonus_Panel;
  bw::Ref<bw::GameObject> Orignal_IconPrefeb;
  bw::Ref<DailyRewards> _DailyRewards;
  bw::Ref<bw::GameObject> Screen;      // what Activate shows and Deactivate hides
  bw::Ref<bw::GameObject> CashTarget;  // where the coins land (the main menu's counter)
  bw::Ref<bw::Text> ClaimText;         // the claim panel's line
  // One coin picture in a canvas that stays up when the panel closes; without it the hub's coins fly.
  bw::Ref<bw::GameObject> CoinPicture;
  bool OpenWithMainMenu = true;
  BW_FIELDS(Logo, Cash, Gift, RewardClaim_Panel, DailyBonus_Panel, Orignal_IconPrefeb, _DailyRewards, Screen,
            CashTarget, ClaimText, CoinPicture, OpenWithMainMenu)

  void Activate();
  void Deactivate();
  void GetDailyReward_OnlyCash();
  void GetDailyReward_CashnPrize();
  void AdCallBack(bool GiveReward);
  void ClaimReward();
  void UpdateRewardIcon(const UnlockItemData& UnlockItemInfo);
  BW_METHODS(Activate, Deactivate, GetDailyReward_OnlyCash, GetDailyReward_CashnPrize, ClaimReward)

  // Opens the panel when a reward is due; returns whether it opened.
  bool OpenIfDue();
  bool shown() const;

  enum class Stage { Closed, Offer, AwaitingAd, Prize, ClaimPanel };
  Stage stage() const { return stage_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bw::Routine PopIn();
  bw::Routine ShowPrize(int day);
  bw::Routine OpenAfterMenuSettles();
  void PayCashOnly();
  void Pay(int amount);
  void ShowBalance();
  bool MainMenuShown() const;

  Stage stage_ = Stage::Closed;
  uint64_t adRequest_ = 0;
  bool menuWasShown_ = false;
};

}  // namespace game
