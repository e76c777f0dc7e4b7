#pragma once
#include <optional>
#include <string>

namespace Platform {

// A day of the proleptic Gregorian calendar, written YYYY-MM-DD.
struct CalendarDate {
  int year = 1970, month = 1, day = 1;

  // Null unless the text is exactly YYYY-MM-DD and names a real day (years 1000 to 9999).
  static std::optional<CalendarDate> Parse(const std::string& text);
  // The device's local date now: from the source a backend set (the browser's Date), else the
  // C library's local time. The web build leaves the C library's time zone code out: there,
  // without a source, it is the UTC date.
  static CalendarDate Today();
  using TodaySource = CalendarDate (*)();
  // nullptr goes back to the C library.
  static void SetTodaySource(TodaySource source);
  static CalendarDate FromDayNumber(long days);

  std::string ToString() const;
  // Days since 1970-01-01: consecutive days differ by one.
  long DayNumber() const;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace Platform
