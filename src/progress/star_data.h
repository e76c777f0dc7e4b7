#pragma once
#include <string>
#include <utility>

namespace Misc {

// One row of the save file's star table.
struct StarData {
  std::string levelName;
  int stars = 0;
  std::pair<std::string, int> GetData() const { return {levelName, stars}; }
  void SetData(const std::pair<std::string, int>& data) {
    levelName = data.first;
    stars = data.second;
  }
};

}  // namespace Misc
