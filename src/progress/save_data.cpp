#include "progress/save_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/data/daily_name.h"
#include "gameplay/data/level.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"

namespace Misc {
using Platform::Log;

Platform::Event<std::string> SaveData::LevelAchievedEvent;

namespace {
std::unique_ptr<SaveData>& SharedRecord() {
  static std::unique_ptr<SaveData> record;
  return record;
}
}  // namespace

std::filesystem::path SaveData::SaveFilePath() {
  Platform::Engine* engine = Platform::Engine::Current();
  std::filesystem::path folder = engine ? engine->DataDir() : Platform::Files::DefaultDataFolder();
  return folder / "saves.json";
}

SaveData& SaveData::Instance() {
  if (!SharedRecord()) SharedRecord() = std::make_unique<SaveData>(SaveFilePath());
  return *SharedRecord();
}

void SaveData::ForgetInstance() { SharedRecord().reset(); }

SaveData::SaveData(std::filesystem::path file) : file(std::move(file)) { LoadState(); }

void SaveData::SetDefaults() {
  hints = StartHintAmount;
  currentLevelIndex = -1;
  levelStarsData.clear();
  levelStars.clear();
  daily = {};
}

void SaveData::LoadState() {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    SetDefaults();
    return;
  }
  auto giveUp = [&](const std::string& problem) {
    Log::Error("Save file " + file.string() + " " + problem +
               "; starting with a fresh record and keeping the old file as " + file.filename().string() + ".corrupt");
    Platform::Files::KeepCopy(file, ".corrupt");
    SetDefaults();
  };
  std::string error;
  auto text = Platform::Files::ReadText(file, &error);
  if (!text) return giveUp("cannot be read (" + error + ")");
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return giveUp("is not a valid JSON object");
  if (!json.contains("levelStarsData") || !json["levelStarsData"].is_array())
    return giveUp("has no \"levelStarsData\" list");

  // A number key absent from the file stays at 0, as a record built from the file alone would.
  hints = json.contains("hints") && json["hints"].is_number_integer() ? json["hints"].get<int>() : 0;
  currentLevelIndex = json.contains("currentLevelIndex") && json["currentLevelIndex"].is_number_integer()
                          ? json["currentLevelIndex"].get<int>()
                          : 0;
  levelStarsData.clear();
  levelStars.clear();
  daily = {};
  if (json.contains(DailyRecord::Key)) {
    std::vector<std::string> problems;
    daily = DailyRecord::FromJson(json[DailyRecord::Key], problems);
    for (const std::string& problem : problems) Log::Error("Save file " + file.string() + ": skipping " + problem);
  }
  for (const auto& row : json["levelStarsData"]) {
    if (!row.is_object() || !row.contains("levelName") || !row["levelName"].is_string() || !row.contains("stars") ||
        !row["stars"].is_number_integer()) {
      Log::Error("Save file " + file.string() + ": skipping a \"levelStarsData\" entry without a name and stars");
      continue;
    }
    StarData data{row["levelName"].get<std::string>(), row["stars"].get<int>()};
    levelStarsData.push_back(data);
    bool known = false;
    for (const auto& [name, stars] : levelStars) known = known || name == data.levelName;
    if (known) {
      Log::Error("Save file " + file.string() + ": level \"" + data.levelName +
                 "\" is listed twice; keeping the first entry");
      continue;
    }
    levelStars.emplace_back(data.levelName, data.stars);
  }
}

void SaveData::SaveState() {
  levelStarsData.clear();
  for (const auto& [name, stars] : levelStars) levelStarsData.push_back({name, stars});
  nlohmann::ordered_json json;
  json["hints"] = hints;
  json["currentLevelIndex"] = currentLevelIndex;
  json["levelStarsData"] = nlohmann::ordered_json::array();
  for (const auto& row : levelStarsData)
    json["levelStarsData"].push_back({{"levelName", row.levelName}, {"stars", row.stars}});
  if (!daily.Empty()) json[DailyRecord::Key] = daily.ToJson();
  std::string error;
  if (!Platform::Files::WriteAtomic(file, json.dump(4) + "\n", &error)) {
    Log::Error("Progress not saved: " + error);
    return;
  }
  Log::Info("Game Saved!");
}

void SaveData::SetHints(int value) {
  hints = value;
  SaveState();
}

std::optional<int> SaveData::GetLevelStars(const std::string& levelName) const {
  for (const auto& [name, stars] : levelStars)
    if (name == levelName) return stars;
  return std::nullopt;
}

void SaveData::SaveLevelProgress(const Gameplay::Data::Level& level, int hintsUsed) {
  if (auto day = Gameplay::Data::DailyName::DateIn(level.Name)) {
    if (daily.Record(*day, 3 - std::clamp(hintsUsed, 0, 3))) SaveState();
    return;
  }
  int stored = GetLevelStars(level.Name).value_or(0);
  int earned = std::clamp(3 - hintsUsed, 0, 3);
  bool changed = false;
  if (earned > stored) {
    bool found = false;
    for (auto& [name, stars] : levelStars)
      if (name == level.Name) {
        stars = earned;
        found = true;
      }
    if (!found) levelStars.emplace_back(level.Name, earned);
    changed = true;
  }
  int index = level.Index();
  if (index > currentLevelIndex) {
    currentLevelIndex = index;
    LevelAchievedEvent.Raise(std::to_string(index + 2));
    SaveState();
  } else if (changed) {
    SaveState();
  }
}

void SaveData::Reset() {
  SetDefaults();
  SaveState();
}

ProgressSnapshot SaveData::Snapshot() const { return {hints, currentLevelIndex, levelStars, daily}; }

std::vector<std::string> SaveData::Merge(const ProgressSnapshot& other) {
  std::vector<std::string> changes;
  for (const auto& [name, stars] : other.levelStars) {
    auto stored = GetLevelStars(name);
    if (stored && *stored >= stars) continue;
    if (stored) {
      for (auto& row : levelStars)
        if (row.first == name) row.second = stars;
    } else {
      levelStars.emplace_back(name, stars);
    }
    changes.push_back("level " + name + ": " + (stored ? std::to_string(*stored) : "no") + " -> " +
                      std::to_string(stars) + " stars");
  }
  if (other.currentLevelIndex > currentLevelIndex) {
    // Shown as level numbers: the furthest level won, counted from 1 (0: none yet).
    changes.push_back("furthest level won: " + std::to_string(currentLevelIndex + 1) + " -> " +
                      std::to_string(other.currentLevelIndex + 1));
    currentLevelIndex = other.currentLevelIndex;
  }
  if (other.hints > hints) {
    changes.push_back("hints: " + std::to_string(hints) + " -> " + std::to_string(other.hints));
    hints = other.hints;
  }
  for (const auto& [date, stars] : other.daily.Days()) {
    auto day = Platform::CalendarDate::Parse(date);
    auto stored = daily.Stars(*day);
    if (!daily.Record(*day, stars)) continue;
    changes.push_back("daily " + date + ": " + (stored ? std::to_string(*stored) : "no") + " -> " +
                      std::to_string(stars) + " stars");
  }
  if (!changes.empty()) SaveState();
  return changes;
}

}  // namespace Misc
