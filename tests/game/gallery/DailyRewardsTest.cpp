// The daily-rewards calendar: its moments as text, the rule that says which day is due (calendar
// days, the sequence restarting, a clock set back), and the claim kept in the preferences.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../core/GameSceneFixture.h"
#include "game/gallery/DailyRewards.h"
#include "game/gallery/WallClock.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Tests the calendar in three layers: moments read from and written as text, the static rule that
// picks the due day from plain values, and the component that joins both to the preferences and
// its cells. The helper here turns text into a moment for the tests; unreadable text fails the
// running test but yields a default moment, so the remaining checks still run. The first two
// layers need no scene, while the last one builds a seven-day calendar and moves a fixed clock
// between claims.
LocalMoment At(const std::string& iso) {
  std::optional<LocalMoment> m = LocalMoment::FromIso8601(iso);
  EXPECT_TRUE(m.has_value()) << iso;
  return m.value_or(LocalMoment{});
}

TEST(LocalMomentTest, TextFormRoundTripsWithSevenDecimalsAndTheOffset) {
  const LocalMoment m = At("2026-12-25T09:30:05.1234567+01:00");
  EXPECT_EQ(m.offsetMinutes, 60);
  // The fraction is held as seven digits, in ten-millionths of a second: .1234567 is 1234567, and
  // the .5 further down is padded to .5000000.
  EXPECT_EQ(m.ticks, 1234567);
  EXPECT_EQ(m.ToIso8601(), "2026-12-25T09:30:05.1234567+01:00");
  // 09:30:05 at +01:00 and 08:30:05 in UTC are the same instant, so utcSeconds must not depend on
  // the offset.
  EXPECT_EQ(At("2026-12-25T08:30:05.1234567Z").utcSeconds, m.utcSeconds);
  EXPECT_EQ(At("2026-12-25T08:30:05Z").ToIso8601(), "2026-12-25T08:30:05.0000000+00:00");
  EXPECT_EQ(At("2026-12-25T03:00:05.5-05:30").ToIso8601(), "2026-12-25T03:00:05.5000000-05:30");
  // 2028 is a leap year, so 29 February exists and 1 March is the very next day number.
  EXPECT_EQ(At("2028-02-29T23:59:59.0000000+00:00").LocalDay() + 1, At("2028-03-01T00:00:00+00:00").LocalDay());
  // This moment is 3600 seconds before 1970. Plain integer division by 86400 would give 0, the
  // same number as 1 January; rounding down gives -1 and keeps the days distinct.
  EXPECT_EQ(At("1969-12-31T23:00:00+00:00").LocalDay(), -1) << "days before 1970 count down, not towards 0";
}

TEST(LocalMomentTest, TextThatNamesNoMomentIsRefused) {
  // Besides plain nonsense, the list has a missing offset, a day and a month that do not exist,
  // hour 24, a point without digits, an offset without its colon, trailing text and an offset out
  // of range.
  for (const char* bad : {"", "yesterday", "2026-12-25T09:30:05", "2026-12-25 09:30", "2026-02-30T09:30:05Z",
                          "2026-13-01T00:00:00Z", "2026-12-25T24:00:00Z", "2026-12-25T09:30:05.Z",
                          "2026-12-25T09:30:05+0100", "2026-12-25T09:30:05Z trailing", "2026-12-25T09:30:05+25:00"})
    EXPECT_FALSE(LocalMoment::FromIso8601(bad).has_value()) << bad;
}

// One row of the rule's table: the stored day and moment, the current time, the length of the
// sequence, and the expected day, where 0 means nothing is due.
struct DueCase {
  const char* what;
  int lastReward;
  const char* lastTime;
  const char* now;
  int entries;
  int due;
};

TEST(DailyRewardsRuleTest, ADayIsDueOncePerCalendarDayAndNeverAgainForAClockSetBack) {
  // The difference in calendar days decides. Zero or less gives 0, exactly one gives the next day,
  // and more restarts at 1. So 23:50 to 00:10 moves day 3 to day 4 after twenty minutes, while
  // 08:00 to 23:59 gives nothing. A stored day at or past the last entry also restarts at 1.
  const DueCase cases[] = {
      {"first day after installation", 0, "", "2026-12-25T10:00:00+01:00", 7, 1},
      {"claimed this morning", 3, "2026-12-25T08:00:00.0000000+01:00", "2026-12-25T23:59:00+01:00", 7, 0},
      {"claimed just before midnight", 3, "2026-12-24T23:50:00.0000000+01:00", "2026-12-25T00:10:00+01:00", 7, 4},
      {"claimed yesterday", 3, "2026-12-24T08:00:00.0000000+01:00", "2026-12-25T20:00:00+01:00", 7, 4},
      {"after the last day of the sequence", 7, "2026-12-24T08:00:00.0000000+01:00", "2026-12-25T08:00:00+01:00", 7, 1},
      {"two days away", 3, "2026-12-23T08:00:00.0000000+01:00", "2026-12-25T08:00:00+01:00", 7, 1},
      {"a month away", 5, "2026-11-20T08:00:00.0000000+01:00", "2026-12-25T08:00:00+01:00", 7, 1},
      {"clock set back a day", 3, "2026-12-25T08:00:00.0000000+01:00", "2026-12-24T08:00:00+01:00", 7, 0},
      {"clock set back four days", 3, "2026-12-25T08:00:00.0000000+01:00", "2026-12-21T08:00:00+01:00", 7, 0},
      {"a stored day past the sequence", 9, "2026-12-24T08:00:00.0000000+01:00", "2026-12-25T08:00:00+01:00", 7, 1},
      {"a stored moment that does not parse", 3, "not a time", "2026-12-25T08:00:00+01:00", 7, 1},
      {"no entries at all", 0, "", "2026-12-25T08:00:00+01:00", 0, 0},
  };
  for (const DueCase& c : cases)
    EXPECT_EQ(DailyRewards::DueDay(c.lastReward, c.lastTime, At(c.now), c.entries), c.due) << c.what;
}

TEST(DailyRewardsRuleTest, TheClaimedAndComeBackTexts) {
  EXPECT_EQ(DailyRewards::ClaimedMessage(600, "cash"), "You got 600 cash!");
  EXPECT_EQ(DailyRewards::ClaimedMessage(200, ""), "You got 200!");
  // Counts to midnight: from 18:48 that is 5 hours and 12 minutes.
  EXPECT_EQ(DailyRewards::ComeBackMessage(At("2026-12-25T18:48:00+01:00")), "Come back in 5h 12m for your next reward");
  // The thirty seconds left are rounded up to a minute, and the hours are left out when there are
  // none.
  EXPECT_EQ(DailyRewards::ComeBackMessage(At("2026-12-25T23:59:30+01:00")), "Come back in 1m for your next reward");
}

class DailyRewardsTest : public GameSceneTest {
 protected:
  DailyRewardsTest() {
    bw::GameObject* o = Make("Calendar");
    rewards = o->AddComponent<DailyRewards>();
    for (int i = 0; i < 7; ++i) {
      RewardEntry e;
      e.unit = "cash";
      e.amount = 600;
      e.UnlockItemData.itemType = ItemType::EyeLenses;
      // IDs 10 to 16 differ from both index and day number, so a lookup that is off by one shows
      // up as a wrong ID.
      e.UnlockItemData.itemID = i + 10;
      rewards->rewards.push_back(e);
    }
    cell = Make("Cell", o);
    // The calendar fills its cells by these child names, so they must match what it looks for.
    for (const char* child : {"Day", "Amount"}) MakeShown(child, cell)->AddComponent<bw::Text>();
    MakeShown("Done", cell);
    MakeShown("Today", cell);
    rewards->DayCell_Template = cell;
    rewards->StatusText = MakeShown("Status", o)->AddComponent<bw::Text>();
    // Fixed before the calendar is shown, because its first view already depends on the date.
    Clock("2026-12-25T10:00:00+01:00");
    Show(o);
  }
  void Clock(const std::string& iso) { world->Service<WallClock>().Fix(At(iso)); }
  bw::GameObject* Cell(int day) { return world->FindByName("RewardDay " + std::to_string(day)); }
  DailyRewards* rewards{};
  bw::GameObject* cell{};
};

TEST_F(DailyRewardsTest, AClaimIsKeptInThePreferencesAndASecondOneTheSameDayChangesNothing) {
  EXPECT_EQ(rewards->availableReward(), 1);
  EXPECT_EQ(rewards->StatusText->text, "You can claim your reward!");
  EXPECT_EQ(rewards->ClaimPrize(), 1);
  bw::Preferences* prefs = world->preferences();
  EXPECT_EQ(prefs->GetInt("LastReward"), 1);
  EXPECT_EQ(prefs->GetString("LastRewardTime"), "2026-12-25T10:00:00.0000000+01:00");
  EXPECT_FALSE(prefs->IsDirty()) << "saved at once";

  Clock("2026-12-25T22:00:00+01:00");
  // Twelve hours later but the same date: the refused claim returns 0 and must leave the stored
  // moment alone.
  EXPECT_EQ(rewards->ClaimPrize(), 0);
  EXPECT_EQ(prefs->GetString("LastRewardTime"), "2026-12-25T10:00:00.0000000+01:00");
  rewards->UpdateView();
  EXPECT_EQ(rewards->StatusText->text, "Come back in 2h 0m for your next reward");

  Clock("2026-12-26T07:00:00+01:00");
  EXPECT_EQ(rewards->availableReward(), 2);
  EXPECT_EQ(rewards->ClaimPrize(), 2);
  Clock("2026-12-20T07:00:00+01:00");
  EXPECT_EQ(rewards->availableReward(), 0) << "turning the clock back brings nothing";
}

TEST_F(DailyRewardsTest, EachDayHasItsOwnEntry) {
  // Days count from 1, so day 0 and day 8 lie just outside the seven entries and give null.
  EXPECT_EQ(rewards->RewardOfDay(0), nullptr);
  ASSERT_NE(rewards->RewardOfDay(1), nullptr);
  EXPECT_EQ(rewards->RewardOfDay(1)->UnlockItemData.itemID, 10) << "day 1 is the first entry";
  ASSERT_NE(rewards->RewardOfDay(7), nullptr);
  EXPECT_EQ(rewards->RewardOfDay(7)->UnlockItemData.itemID, 16) << "the last day has an entry too";
  EXPECT_EQ(rewards->RewardOfDay(8), nullptr);
}

TEST_F(DailyRewardsTest, TheCalendarMarksTheClaimedDaysAndToday) {
  // Day 2 claimed the day before makes day 3 today's, so days 1 and 2 are done and 3 is marked.
  world->preferences()->SetInt("LastReward", 2);
  world->preferences()->SetString("LastRewardTime", "2026-12-24T09:00:00.0000000+01:00");
  rewards->UpdateView();
  ASSERT_NE(Cell(7), nullptr);
  EXPECT_EQ(Cell(8), nullptr);
  EXPECT_FALSE(cell->activeSelf()) << "the template stays hidden";
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(Cell(day)->Find("Done")->activeSelf(), day <= 2) << day;
    EXPECT_EQ(Cell(day)->Find("Today")->activeSelf(), day == 3) << day;
  }
  EXPECT_EQ(Cell(3)->Find("Day")->GetComponent<bw::Text>()->text, "Day 3");
  EXPECT_EQ(Cell(3)->Find("Amount")->GetComponent<bw::Text>()->text, "600");

  // No UpdateView follows: the claim itself has to refresh the cells, moving day 3 from today to
  // done.
  rewards->ClaimPrize();
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(Cell(day)->Find("Done")->activeSelf(), day <= 3) << day;
    EXPECT_FALSE(Cell(day)->Find("Today")->activeSelf()) << day;
  }
}

}  // namespace
}  // namespace game::test
