/*
 * Supplies the calendar time and turns it into dates and text. Instants are kept as UTC seconds,
 * and the offset is added only to find the local day or to print, and subtracted when parsing. All
 * date arithmetic is in integers and rounds down, so it also holds before 1970. A script step
 * registered at start-up can fix the clock at a parsed moment.
 */
#include "game/gallery/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/ScriptSteps.h"
#include "platform/scene/World.h"

namespace game {

namespace {

// Plain division rounds toward zero, which would put the second before 1970 in day 0: -1 / 86400
// is 0, while this gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Civil date <-> days since the epoch (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day is the last day of the year and does not shift
  // the other months.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: that date gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01.
  // For 1970-01-01 itself, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term keeps the final day of the era
  // in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March: 0 is March, 10 is January. January and February therefore go to the
  // next civil year below.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool Digits(const std::string& s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// m must be 1 to 12, since it indexes the table. FromIso8601 tests the month first for this
// reason.
unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

// 23:30 UTC on day 0 with offset +60 is 84600 + 3600 = 88200 s, so the local day is 1.
int64_t LocalMoment::LocalDay() const { return FloorDiv(utcSeconds + int64_t{offsetMinutes} * 60, 86400); }

std::string LocalMoment::ToIso8601() const {
  const int64_t local = utcSeconds + int64_t{offsetMinutes} * 60;
  int64_t y;
  unsigned m, d;
  CivilFromDays(FloorDiv(local, 86400), y, m, d);
  const int64_t secs = local - FloorDiv(local, 86400) * 86400;
  // The sign is printed on its own, so -90 minutes comes out as "-01:30".
  const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%07d%c%02d:%02d", static_cast<long long>(y), m, d,
                static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60),
                static_cast<int>(ticks), offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
  return buf;
}

std::optional<LocalMoment> LocalMoment::FromIso8601(const std::string& s) {
  int y, mo, d, h, mi, se;
  // The length test stands before the first direct index, and the checks stop at the first
  // failure, so a short text is never read past its end.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(DaysInMonth(y, mo)) || h > 23 || mi > 59 || se > 60)
    return std::nullopt;
  size_t at = 19;
  int ticks = 0;
  if (at < s.size() && s[at] == '.') {
    ++at;
    int n = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
      // Digits after the seventh are dropped without rounding, and missing ones are filled with
      // zeros: ".5" becomes 5000000 ticks.
      if (n < 7) ticks = ticks * 10 + (s[at] - '0');
      ++n;
      ++at;
    }
    if (n == 0) return std::nullopt;
    for (; n < 7; ++n) ticks *= 10;
  }
  int offset = 0;
  if (at < s.size() && s[at] == 'Z') {
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    int oh, om;
    if (!Digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' || !Digits(s, at + 4, 2, om) || oh > 18 ||
        om > 59)
      return std::nullopt;
    offset = (oh * 60 + om) * (s[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return std::nullopt;  // a moment without its offset names no instant
  }
  if (at != s.size()) return std::nullopt;
  LocalMoment out;
  // A leap second is accepted but read as second 59, so 23:59:60 stays in its own day.
  const int64_t local = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + std::min(se, 59);
  // 09:00 at +01:00 is stored as 08:00 UTC.
  out.utcSeconds = local - int64_t{offset} * 60;
  out.ticks = ticks;
  out.offsetMinutes = offset;
  return out;
}

LocalMoment WallClock::Now() const {
  // A fixed moment does not advance: every call returns the same value until Fix or Release.
  if (fixed_) return *fixed_;
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Rounds down, not toward zero, so the remainder and the ticks made from it are never negative.
  const auto secs = floor<seconds>(now);
  LocalMoment out;
  out.utcSeconds = secs.time_since_epoch().count();
  out.ticks = static_cast<int32_t>(duration_cast<nanoseconds>(now - secs).count() / 100);
  std::time_t t = static_cast<std::time_t>(out.utcSeconds);
  std::tm local{};
  // If the conversion fails, the offset stays 0 and the moment reads as UTC.
  if (localtime_r(&t, &local)) out.offsetMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
  return out;
}

namespace {

// {"wallClock": "2026-12-25T09:00:00+01:00"} fixes the world's calendar clock at that moment.
class FixClockStep : public bw::ScriptStep {
 public:
  explicit FixClockStep(LocalMoment moment) : moment_(moment) {}
  bw::StepState Tick(bw::World& world, float, std::string&) override {
    world.Service<WallClock>().Fix(moment_);
    bw::Log::Info("wallClock: the calendar reads ", moment_.ToIso8601());
    return bw::StepState::Done;
  }

 private:
  LocalMoment moment_;
};

// The initializer runs the registration when the program loads; the constant exists only for that
// effect.
const bool registered = [] {
  bw::ScriptSteps::RegisterStep("wallClock", [](const bw::Json& s) -> bw::Result<std::unique_ptr<bw::ScriptStep>> {
    const bw::Json& v = s["wallClock"];
    // A value that is not a string ends in the same error as a text that does not parse.
    std::optional<LocalMoment> moment = v.is_string() ? LocalMoment::FromIso8601(v.get<std::string>()) : std::nullopt;
    if (!moment) return bw::MakeError("\"wallClock\" needs a moment like \"2026-12-25T09:00:00+01:00\"");
    return std::unique_ptr<bw::ScriptStep>(std::make_unique<FixClockStep>(*moment));
  });
  return true;
}();

}  // namespace

}  // namespace game
