#pragma once
// WallClock: the calendar time the daily bonus counts days by, one per world
// (world.Service<WallClock>()). It reads the system clock and the machine's time zone unless a
// moment is fixed (tests, the "wallClock" script step), so a scripted session can play two days
// in a row.
//
// LocalMoment: an instant (UTC seconds and 100-nanosecond ticks) with the offset of the local
// time zone at that instant. Its text form is ISO 8601 local time with seven decimals and the
// offset, "2026-12-25T09:30:00.0000000+01:00"; parsing accepts 0 to 7 decimals and "Z".
#include <cstdint>
#include <optional>
#include <string>

namespace bw {
class World;
}

namespace game {

struct LocalMoment {
  int64_t utcSeconds = 0;     // seconds since 1970-01-01T00:00:00Z
  int32_t ticks = 0;          // 100-nanosecond units within the second, 0 .. 9999999
  int32_t offsetMinutes = 0;  // local time minus UTC

  // Days since 1970-01-01 of the local calendar date.
  int64_t LocalDay() const;
  std::string ToIso8601() const;
  static std::optional<LocalMoment> FromIso8601(const std::string& text);
  bool operator==(const LocalMoment&) const = default;
};

class WallClock {
 public:
  explicit WallClock(bw::World&) {}
  WallClock() = default;

  LocalMoment Now() const;
  void Fix(LocalMoment moment) { fixed_ = moment; }
  void Release() { fixed_.reset(); }
  bool fixed() const { return fixed_.has_value(); }

 private:
  std::optional<LocalMoment> fixed_;
};

}  // namespace game
