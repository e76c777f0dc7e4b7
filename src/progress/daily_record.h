#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar_date.h"
#include "platform/json.h"

namespace Misc {

// The daily puzzles won: the best stars of each day, kept in the save file under Key as a list
// of {"date": "YYYY-MM-DD", "stars": n}.
class DailyRecord {
 public:
  static constexpr const char* Key = "dailyWins";

  std::optional<int> Stars(const Platform::CalendarDate& date) const;
  // Keeps the better of the stored and the new stars; true when that changed the record.
  bool Record(const Platform::CalendarDate& date, int stars);
  // Days won in a row up to today, or up to yesterday while today's is still open.
  int Streak(const Platform::CalendarDate& today) const;
  bool Empty() const { return days.empty(); }
  // By the date's text, which sorts as the days do.
  const std::map<std::string, int>& Days() const { return days; }

  Platform::Json ToJson() const;
  // Reads the list; an entry that is not a real date with 0 to 3 stars is named in problems and skipped.
  static DailyRecord FromJson(const Platform::Json& list, std::vector<std::string>& problems);

 private:
  std::map<std::string, int> days;
};

}  // namespace Misc
