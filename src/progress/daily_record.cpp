/*
 * Keeps the best stars of each won day in a map from the date's text to 0 to 3 stars, and turns
 * that map into a JSON list and back. Days read by FromJson also go in through Record, so the
 * clamp and the keep-the-better rule hold for loaded days too. A day won with 0 stars is still an
 * entry, unlike a day not in the map, so Streak counts it.
 */
#include "progress/daily_record.h"

#include <algorithm>

namespace Misc {
using Platform::CalendarDate;

std::optional<int> DailyRecord::Stars(const CalendarDate& date) const {
  auto it = days.find(date.ToString());
  if (it == days.end()) return std::nullopt;
  return it->second;
}

bool DailyRecord::Record(const CalendarDate& date, int stars) {
  stars = std::clamp(stars, 0, 3);
  // emplace leaves a day already in the map as it is, so its old stars can still be compared
  // below.
  auto [it, added] = days.emplace(date.ToString(), stars);
  if (added) return true;
  if (stars <= it->second) return false;
  it->second = stars;
  return true;
}

int DailyRecord::Streak(const CalendarDate& today) const {
  // With today as day 100 still open and days 99 and 98 recorded, counting starts at 99 and gives
  // 2.
  long day = today.DayNumber();
  if (!Stars(today)) --day;
  int streak = 0;
  while (Stars(CalendarDate::FromDayNumber(day - streak))) ++streak;
  return streak;
}

Platform::Json DailyRecord::ToJson() const {
  Platform::Json list = Platform::Json::Array();
  for (const auto& [date, stars] : days) {
    Platform::Json& entry = list.emplace_back(Platform::Json::Object());
    entry["date"] = date;
    entry["stars"] = stars;
  }
  return list;
}

DailyRecord DailyRecord::FromJson(const Platform::Json& list, std::vector<std::string>& problems) {
  DailyRecord record;
  if (!list.IsArray()) {
    problems.push_back(std::string("\"") + Key + "\" is not a list");
    return record;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    std::optional<CalendarDate> date;
    // -1 stays when "stars" is missing or not an integer, and then fails the range check below.
    int stars = -1;
    if (entry.IsObject()) {
      auto d = entry.Find("date");
      auto s = entry.Find("stars");
      if (d && d->IsString()) date = CalendarDate::Parse(d->Get<std::string>());
      if (s && s->IsInteger()) stars = s->Get<int>();
    }
    if (!date || stars < 0 || stars > 3) {
      problems.push_back(std::string("\"") + Key + "\" entry " + std::to_string(i + 1) +
                         " is not a \"date\" YYYY-MM-DD with 0 to 3 \"stars\"");
      continue;
    }
    record.Record(*date, stars);
  }
  return record;
}

}  // namespace Misc
