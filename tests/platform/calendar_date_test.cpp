/*
 * Checks how calendar dates are read, counted as days and taken from a source of today. Parsing is
 * checked against printing, and day numbers against the way back, so a mistake in one direction
 * shows up. The source of today is set through a static function and so shared, which is why the
 * test that sets one removes it again.
 */
#include "platform/calendar_date.h"

#include <gtest/gtest.h>

#include <ctime>

using Platform::CalendarDate;

TEST(CalendarDateTest, OnlyRealDaysWrittenYYYYMMDDAreRead) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2026-12-24", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"2023-02-29", false},
      {"1900-02-29", false}, {"2026-04-31", false}, {"2026-13-01", false}, {"2026-00-10", false},
      {"2026-01-00", false}, {"2026-1-01", false},  {"2026/01/01", false}, {"2026-01-01x", false},
      {"", false},           {"abcd-ef-gh", false}, {"0999-12-31", false}, {"+202-01-01", false},
  };
  // Century years separate the leap rules: 2000 divides by 400 and has a 29 February, 1900 divides
  // only by 100 and has none.
  for (const Case& c : cases) {
    auto date = CalendarDate::Parse(c.text);
    EXPECT_EQ(date.has_value(), c.valid) << c.text;
    if (date) EXPECT_EQ(date->ToString(), c.text);
  }
}

TEST(CalendarDateTest, DayNumbersCountDaysFromTheFirstOfJanuary1970) {
  struct Case {
    const char* text;
    long days;
  };
  // 30 years of 365 days and 7 leap days, then January and a leap February.
  const Case cases[] = {
      {"1970-01-01", 0},  {"1970-01-02", 1}, {"1971-01-01", 365}, {"2000-03-01", 30 * 365 + 7 + 31 + 29},
      {"1969-12-31", -1},
  };
  // For 2000-03-01 the sum is 10950 + 7 + 31 + 29 = 11017. The day before the epoch is -1, so the
  // way back has to cope with negative numbers.
  for (const Case& c : cases) {
    auto date = CalendarDate::Parse(c.text);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(date->DayNumber(), c.days) << c.text;
    EXPECT_EQ(CalendarDate::FromDayNumber(c.days), *date) << c.text;
  }
  EXPECT_EQ(CalendarDate::FromDayNumber(CalendarDate::Parse("2024-02-28")->DayNumber() + 1).ToString(), "2024-02-29");
  EXPECT_EQ(CalendarDate::FromDayNumber(CalendarDate::Parse("2026-12-31")->DayNumber() + 1).ToString(), "2027-01-01");
}

TEST(CalendarDateTest, TodayComesFromTheSetSourceUntilItIsTakenAway) {
  CalendarDate::SetTodaySource([] { return CalendarDate{2031, 2, 28}; });
  const CalendarDate fromSource = CalendarDate::Today();
  CalendarDate::SetTodaySource(nullptr);
  EXPECT_EQ(fromSource, (CalendarDate{2031, 2, 28}));
  // Without a source it is the local date the C library gives; a midnight in between may pass.
  auto local = [] {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // The C library counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  };
  const CalendarDate before = local();
  const CalendarDate today = CalendarDate::Today();
  const CalendarDate after = local();
  EXPECT_TRUE(today == before || today == after) << today.ToString();
}
