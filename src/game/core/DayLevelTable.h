#pragma once
// DayLevelTable: which level template each day plays. Days[d - 1] is the look of day d; a day past
// the last entry plays the entries again from the first (day n + 1 plays entry 1 in its second
// round, and so on), so the game never runs out of days. Each entry names a level template file
// (assets-relative, e.g. "templates/level_01.json"), the customer of that look (an index into the
// characters, shifted by one per round so a replayed look comes with a new face) and whether the
// look ends with the date.
//
// An empty table, an entry without a template or a negative customer is a content error naming the
// entry. Day numbers below 1 have no look.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DayLevelTable : public bw::Component {
  BW_COMPONENT(DayLevelTable, bw::Component)
 public:
  struct DayLook {
    std::string level;   // level template file
    int customer = 0;    // index of the character who comes in for the look
    bool date = true;    // the look ends with the date
    BW_RECORD_FIELDS(level, customer, date)
  };

  // What one day plays.
  struct Resolved {
    std::string level;
    int customer = 0;  // entry's customer + round (not wrapped: the character list wraps it)
    int round = 0;     // 0 for the authored days, 1 for their first repeat, ...
    int entry = 0;     // index into Days
    bool date = true;
  };

  std::vector<DayLook> Days;
  BW_FIELDS(Days)

  bw::Status ValidateFields() const override;

  int AuthoredDays() const { return static_cast<int>(Days.size()); }
  // The look of a day; none for a day below 1 or an empty table.
  std::optional<Resolved> LookOfDay(int day) const;
};

}  // namespace game
