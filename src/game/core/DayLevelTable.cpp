/*
 * Checks the authored day list and turns a day number into the look it plays, repeating the list
 * in rounds.
 */
#include "game/core/DayLevelTable.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DayLevelTable)

namespace game {

bw::Status DayLevelTable::ValidateFields() const {
  if (Days.empty()) return bw::MakeError("DayLevelTable: the table has no days");
  for (size_t i = 0; i < Days.size(); ++i) {
    if (Days[i].level.empty())
      return bw::MakeError("DayLevelTable: day " + std::to_string(i + 1) + " names no level template");
    if (Days[i].customer < 0)
      return bw::MakeError("DayLevelTable: day " + std::to_string(i + 1) + " has a negative customer");
  }
  return bw::Ok();
}

std::optional<DayLevelTable::Resolved> DayLevelTable::LookOfDay(int day) const {
  if (day < 1 || Days.empty()) return std::nullopt;
  const int n = AuthoredDays();
  // Days count from 1 and entries from 0, hence the day - 1. With 3 entries, day 5 gives entry 4 %
  // 3 = 1 and round 4 / 3 = 1, so customer 2 becomes 3.
  const int entry = (day - 1) % n;
  const int round = (day - 1) / n;
  const DayLook& look = Days[static_cast<size_t>(entry)];
  return Resolved{look.level, look.customer + round, round, entry, look.date};
}

}  // namespace game
