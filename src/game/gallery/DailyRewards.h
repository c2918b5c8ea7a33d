#pragma once
// DailyRewards: the daily-rewards calendar. It decides whether a reward is due and which day of
// its sequence (`rewards`, authored in the scene) it is, keeps its state in the preferences
// ("LastReward": the day last claimed; "LastRewardTime": the moment of that claim, ISO 8601 local
// time with seven decimals and the offset) and shows the sequence as a row of day cells.
//
// Days are calendar days of the player's clock (WallClock), not 24-hour spans:
//   - nothing stored (or a stored moment that does not parse): day 1 is due;
//   - claimed earlier today: nothing is due;
//   - claimed yesterday: the day after "LastReward", and day 1 again after the last entry;
//   - claimed two or more days ago: day 1 again;
//   - the stored claim lies in the future (the clock was set back): nothing is due until the
//     clock passes that date, so turning the clock back never brings a second reward.
// Claiming when nothing is due changes nothing.
//
// The view (optional): one copy of DayCell_Template per entry under its parent, each with the
// children "Day" (text "Day n"), "Amount" (text), "Done" (shown for the days of the current run
// already claimed) and "Today" (shown on the day that is due); StatusText reads "You can claim
// your reward!" while one is due, else "Come back in {0} for your next reward".
#include <optional>
#include <string>
#include <vector>

#include "game/menus/ToolUnlock_Manager.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Text;
}

namespace game {

struct LocalMoment;

struct RewardEntry {
  std::string unit;  // shown after the amount ("cash"); may be empty
  int amount = 0;
  ::game::UnlockItemData UnlockItemData;  // the day's item; itemType None: no item that day
  BW_RECORD_FIELDS(unit, amount, UnlockItemData)
};

class DailyRewards : public bw::Component {
  BW_COMPONENT(DailyRewards, bw::Component)
 public:
  static constexpr const char* LastReward = "LastReward";
  static constexpr const char* LastRewardTime = "LastRewardTime";

  std::vector<RewardEntry> rewards;
  bw::Ref<bw::GameObject> DayCell_Template;
  bw::Ref<bw::Text> StatusText;
  BW_FIELDS(rewards, DayCell_Template, StatusText)

  // The day of the sequence that can be claimed now (from 1); 0 when nothing is due.
  int availableReward() const;
  // Records the claim of the due day now and refreshes the view; returns the claimed day, or 0
  // (and changes nothing) when nothing is due.
  int ClaimPrize();
  // The entry of a day of the sequence (day 1 is the first entry); none outside the sequence.
  const RewardEntry* RewardOfDay(int day) const;
  void UpdateView();

  // The calendar rule on its own: the day due at `now` after claiming `lastReward` at the stored
  // moment `lastRewardTime`, for a sequence of `entries` days.
  static int DueDay(int lastReward, const std::string& lastRewardTime, const LocalMoment& now, int entries);
  // "You got {0}!" or, with a unit, "You got {0} {1}!".
  static std::string ClaimedMessage(int amount, const std::string& unit);
  // "Come back in 5h 12m for your next reward" until the next local midnight.
  static std::string ComeBackMessage(const LocalMoment& now);

 protected:
  void OnEnable() override { UpdateView(); }

 private:
  std::vector<bw::GameObject*> cells_;
};

}  // namespace game
