/*
 * Checks and converts dates between text, year-month-day and a running day number. Today() asks
 * the installed source first and falls back to the C library. DayNumber and FromDayNumber are
 * inverses, and both count years from March so that the leap day falls at a year's end.
 */
#include "platform/calendar_date.h"

#include <ctime>

#include "platform/number_text.h"

namespace Platform {

namespace {
bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
  // The month must be 1 to 12; Parse tests that before it calls here.
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : days[m - 1];
}

bool Digits(const std::string& text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  // Does no bounds check: Parse has already made sure of ten characters.
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}
}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate d;
  if (!Digits(text, 0, 4, d.year) || !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day)) return std::nullopt;
  if (d.year < 1000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
  return d;
}

namespace {
CalendarDate::TodaySource& Source() {
  static CalendarDate::TodaySource source = nullptr;
  return source;
}
}  // namespace

void CalendarDate::SetTodaySource(TodaySource source) { Source() = source; }

CalendarDate CalendarDate::Today() {
  if (Source()) return Source()();
  const std::time_t now = std::time(nullptr);
#ifdef __EMSCRIPTEN__
  // Whole days of 86400 seconds since 1970, in UTC.
  return FromDayNumber(static_cast<long>(now / 86400));
#else
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
#endif
}

// Howard Hinnant's days-from-civil and civil-from-days.
long CalendarDate::DayNumber() const {
  // January and February belong to the year before: 1970-01-01 counts as month 10 of 1969, giving
  // era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  int y = year - (month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDayNumber(long days) {
  days += 719468;
  // Division truncates toward zero, so negative days are shifted first to round down.
  long era = (days >= 0 ? days : days - 146096) / 146097;
  long doe = days - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

std::string CalendarDate::ToString() const {
  return NumberText::Padded(year, 4) + "-" + NumberText::Padded(month, 2) + "-" + NumberText::Padded(day, 2);
}

}  // namespace Platform
