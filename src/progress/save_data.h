#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/json.h"
#include "progress/daily_record.h"
#include "progress/progress_snapshot.h"
#include "progress/star_data.h"

namespace Gameplay::Data {
class Level;
}

namespace Misc {

// The player's progress, kept in "saves.json": the hint balance, the furthest level won and
// the best stars of each level. Every change is written at once.
//
// A file that cannot be used in full is copied aside (saves.json.corrupt, .corrupt.1, …) before
// it is first written over; when no copy can be made it is never written over, and the session's
// progress lives in memory only. Keys this version does not know are written back as they were.
class SaveData {
 public:
  static constexpr int StartHintAmount = 10;
  // No level list comes near this; a larger furthest level is not one this game wrote.
  static constexpr int MaxLevelIndex = 1 << 20;
  static Platform::Event<std::string> LevelAchievedEvent;

  // The shared record, loaded from the save file at the first access.
  static SaveData& Instance();
  // Drops the shared record so the next access loads again (tests; a new data folder).
  static void ForgetInstance();
  static std::filesystem::path SaveFilePath();
  // On, writes go to a writer thread so a frame waits neither for the disk nor for the text (the
  // desktop window); they land in the order made. Off, after waiting for those on their way,
  // every change is written before the call returns again. Builds without threads stay off.
  static void WriteInBackground(bool on);
  // Waits for the writes on their way, then reports them.
  static void FlushWrites();
  // Logs the writes landed since the last report as a write at once would have ("Game Saved!").
  static void ReportWrites();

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
  // True when the file on disk must not be written over (it could not be used and no copy of it
  // could be kept): changes stay in memory for this session.
  bool KeepsProgressInMemory() const { return writeBlocked; }

  explicit SaveData(std::filesystem::path file);

 private:
  void LoadState();
  void ReadState(const Platform::Json& json, std::vector<std::string>& problems);
  void ReadStarRows(const Platform::Json& rows, std::vector<std::string>& problems);
  void KeepDamagedFile(const std::vector<std::string>& problems);
  void SaveState();
  Platform::Json ToJson() const;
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
  // What a newer version wrote that this one does not read: top-level keys in their order, and
  // the further keys of star rows by level name.
  Platform::Json unknownKeys = Platform::Json::Object();
  std::map<std::string, Platform::Json> unknownRowKeys;
  bool writeBlocked = false;
  DailyRecord daily;
};

}  // namespace Misc
