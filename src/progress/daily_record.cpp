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
  auto [it, added] = days.emplace(date.ToString(), stars);
  if (added) return true;
  if (stars <= it->second) return false;
  it->second = stars;
  return true;
}

int DailyRecord::Streak(const CalendarDate& today) const {
  long day = today.DayNumber();
  if (!Stars(today)) --day;
  int streak = 0;
  while (Stars(CalendarDate::FromDayNumber(day - streak))) ++streak;
  return streak;
}

nlohmann::ordered_json DailyRecord::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [date, stars] : days) {
    nlohmann::ordered_json& entry = list.emplace_back(nlohmann::ordered_json::object());
    entry["date"] = date;
    entry["stars"] = stars;
  }
  return list;
}

DailyRecord DailyRecord::FromJson(const nlohmann::ordered_json& list, std::vector<std::string>& problems) {
  DailyRecord record;
  if (!list.is_array()) {
    problems.push_back(std::string("\"") + Key + "\" is not a list");
    return record;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    std::optional<CalendarDate> date;
    int stars = -1;
    if (entry.is_object()) {
      auto d = entry.find("date");
      auto s = entry.find("stars");
      if (d != entry.end() && d->is_string()) date = CalendarDate::Parse(d->get<std::string>());
      if (s != entry.end() && s->is_number_integer()) stars = s->get<int>();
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
