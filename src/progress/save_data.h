#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "progress/daily_record.h"
#include "progress/progress_snapshot.h"
#include "progress/star_data.h"

namespace Gameplay::Data {
class Level;
}

namespace Misc {

// The player's progress, kept in "saves.json": the hint balance, the furthest level won and
// the best stars of each level. Every change is written at once.
class SaveData {
 public:
  static constexpr int StartHintAmount = 10;
  static Platform::Event<std::string> LevelAchievedEvent;

  // The shared record, loaded from the save file at the first access.
  static SaveData& Instance();
  // Drops the shared record so the next access loads again (tests; a new data folder).
  static void ForgetInstance();
  static std::filesystem::path SaveFilePath();

  int Hints() const { return hints; }
  void SetHints(int value);
  int CurrentLevelIndex() const { return currentLevelIndex; }
  // A daily puzzle's win goes to the daily record, leaving the level stars and the furthest level.
  void SaveLevelProgress(const Gameplay::Data::Level& level, int hintsUsed);
  const DailyRecord& Daily() const { return daily; }
  ProgressSnapshot Snapshot() const;
  // Takes in progress from elsewhere without lowering anything: the best stars of each level and
  // day, the further level, the larger hint balance. One line per change; written once if any.
  std::vector<std::string> Merge(const ProgressSnapshot& other);
  std::optional<int> GetLevelStars(const std::string& levelName) const;
  void Reset();
  const std::vector<std::pair<std::string, int>>& LevelStars() const { return levelStars; }

  explicit SaveData(std::filesystem::path file);

 private:
  void LoadState();
  void SaveState();
  void SetDefaults();

  std::filesystem::path file;
  int hints = 0;
  int currentLevelIndex = 0;
  std::vector<StarData> levelStarsData;
  // In the order names were first added: the file's order.
  std::vector<std::pair<std::string, int>> levelStars;
  DailyRecord daily;
};

}  // namespace Misc
