#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/event.h"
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
  void SaveLevelProgress(const Gameplay::Data::Level& level, int hintsUsed);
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
  // Each name's place in levelStars, kept with every change to it: a long map asks once a level.
  std::unordered_map<std::string, std::size_t> starIndex;
  void AddLevelStars(const std::string& name, int stars);
};

}  // namespace Misc
