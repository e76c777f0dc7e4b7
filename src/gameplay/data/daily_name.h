#pragma once
#include <optional>
#include <string>

#include "platform/calendar_date.h"

namespace Gameplay::Data {

// A daily puzzle is a level named after its day: "daily-YYYY-MM-DD".
struct DailyName {
  static constexpr const char* Prefix = "daily-";

  static std::string Of(const Platform::CalendarDate& date) { return Prefix + date.ToString(); }
  // The day a level's name carries, if it is a daily puzzle's.
  static std::optional<Platform::CalendarDate> DateIn(const std::string& levelName) {
    const std::string prefix = Prefix;
    if (levelName.rfind(prefix, 0) != 0) return std::nullopt;
    return Platform::CalendarDate::Parse(levelName.substr(prefix.size()));
  }
};

}  // namespace Gameplay::Data
