#pragma once
#include <string>
#include <utility>
#include <vector>

#include "progress/daily_record.h"

namespace Misc {

// The progress of a save file as plain values: what an export carries and an import merges.
struct ProgressSnapshot {
  int hints = 0;
  int currentLevelIndex = -1;
  std::vector<std::pair<std::string, int>> levelStars;
  DailyRecord daily;
};

}  // namespace Misc
