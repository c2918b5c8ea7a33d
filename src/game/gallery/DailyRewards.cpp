/*
 * Decides from two stored preferences, the day last claimed and the moment of that claim, which
 * reward can be claimed now. DueDay holds the calendar rule and touches no state; availableReward
 * feeds it the preferences and the clock, and both ClaimPrize and UpdateView start from its
 * answer. A claim rewrites the two preferences and then redraws the cells from them, so the view
 * keeps no record of its own.
 */
#include "game/gallery/DailyRewards.h"

#include "game/gallery/WallClock.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::DailyRewards)

namespace game {

int DailyRewards::DueDay(int lastReward, const std::string& lastRewardTime, const LocalMoment& now, int entries) {
  if (entries <= 0) return 0;
  if (lastRewardTime.empty()) return 1;
  std::optional<LocalMoment> last = LocalMoment::FromIso8601(lastRewardTime);
  if (!last) {
    bw::Log::Warn("DailyRewards: the stored claim moment \"", lastRewardTime, "\" does not parse; day 1 is due");
    return 1;
  }
  const int64_t days = now.LocalDay() - last->LocalDay();
  if (days <= 0) return 0;  // today's is taken, or the clock went back
  // The run goes on only from a stored day inside the sequence that has a successor. With 7
  // entries, 3 gives 4, while 7 (the last) and 0 (never set) both give 1.
  if (days == 1) return lastReward >= 1 && lastReward < entries ? lastReward + 1 : 1;
  return 1;
}

int DailyRewards::availableReward() const {
  bw::Preferences* prefs = world().preferences();
  if (!prefs) return 0;
  return DueDay(prefs->GetInt(LastReward, 0), prefs->GetString(LastRewardTime, ""),
                world().Service<WallClock>().Now(), static_cast<int>(rewards.size()));
}

int DailyRewards::ClaimPrize() {
  // The due day must be read before the two writes below, because it is worked out from the values
  // they replace.
  const int day = availableReward();
  if (day == 0) return 0;
  bw::Preferences* prefs = world().preferences();
  prefs->SetInt(LastReward, day);
  prefs->SetString(LastRewardTime, world().Service<WallClock>().Now().ToIso8601());
  // A failed save is only logged: the view is still refreshed and the day is still returned to the
  // caller.
  if (bw::Status saved = prefs->Save(); !saved.ok())
    bw::Log::Warn("DailyRewards: the claim of day ", day, " could not be saved: ", saved.message());
  UpdateView();
  return day;
}

const RewardEntry* DailyRewards::RewardOfDay(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(day - 1)];
}

std::string DailyRewards::ClaimedMessage(int amount, const std::string& unit) {
  if (unit.empty()) return "You got " + std::to_string(amount) + "!";
  return "You got " + std::to_string(amount) + " " + unit + "!";
}

std::string DailyRewards::ComeBackMessage(const LocalMoment& now) {
  const int64_t local = now.utcSeconds + int64_t{now.offsetMinutes} * 60;
  const int64_t left = (now.LocalDay() + 1) * 86400 - local;
  // Seconds short of a full minute count as a whole one: 18661 s left is 5 h and 661 s, and (661 +
  // 59) / 60 gives 12, so "5h 12m".
  const int64_t hours = left / 3600, minutes = (left % 3600 + 59) / 60;
  std::string wait = hours > 0 ? std::to_string(hours) + "h " + std::to_string(minutes) + "m"
                               : std::to_string(std::max<int64_t>(minutes, 1)) + "m";
  return "Come back in " + wait + " for your next reward";
}

void DailyRewards::UpdateView() {
  bw::Preferences* prefs = world().preferences();
  const int due = availableReward();
  // Day 3 due means days 1 and 2 are ticked, and day 1 due clears every tick. With nothing due,
  // the stored day is itself part of the run.
  const int claimedRun = due > 0 ? due - 1 : (prefs ? prefs->GetInt(LastReward, 0) : 0);
  if (StatusText)
    StatusText->text = due > 0 ? "You can claim your reward!" : ComeBackMessage(world().Service<WallClock>().Now());
  bw::GameObject* cell = DayCell_Template.get();
  if (!cell) return;
  cell->SetActive(false);
  // Cells are kept between refreshes, so only the shortfall is copied; cells beyond the sequence
  // are hidden below, not destroyed.
  while (cells_.size() < rewards.size()) {
    auto copy = world().Instantiate(*cell, cell->parent());
    if (!copy) {
      bw::Log::Warn("DailyRewards: a day cell could not be made: ", copy.message());
      return;
    }
    cells_.push_back(copy.value());
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    bw::GameObject* c = cells_[i];
    const int day = static_cast<int>(i) + 1;
    c->SetName("RewardDay " + std::to_string(day));
    c->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    if (bw::GameObject* o = c->Find("Day"))
      if (auto* t = o->GetComponent<bw::Text>()) t->text = "Day " + std::to_string(day);
    if (bw::GameObject* o = c->Find("Amount"))
      if (auto* t = o->GetComponent<bw::Text>()) t->text = std::to_string(rewards[i].amount);
    if (bw::GameObject* o = c->Find("Done")) o->SetActive(day <= claimedRun);
    if (bw::GameObject* o = c->Find("Today")) o->SetActive(day == due);
  }
}

}  // namespace game
