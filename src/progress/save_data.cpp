/*
 * Loads the player's progress from a JSON file, changes it in memory and writes the whole file
 * again after a change. Loading collects problems instead of stopping at the first, keeps what it
 * could read, and copies a damaged file aside before any write can replace it. Saving rebuilds the
 * rows from levelStars and makes the text with ToJson, either at once or on a shared background
 * writer whose results are logged later from the calling side. One shared record serves the game,
 * though a record can also be built on a path of its own.
 */
#include "progress/save_data.h"

#include <algorithm>
#include <unordered_set>

#include "gameplay/data/daily_name.h"
#include "gameplay/data/level.h"
#include "platform/engine.h"
#include "platform/files.h"
#ifndef __EMSCRIPTEN__
#include "platform/background_writer.h"  // a build without threads writes at once
#endif
#include "platform/json_text.h"
#include "platform/log.h"

namespace Misc {
using Platform::Json;
using Platform::JsonText;
using Platform::Log;

// Raised by SaveLevelProgress with the number of the newly reached level as text.
Platform::Event<std::string> SaveData::LevelAchievedEvent;

namespace {
std::unique_ptr<SaveData>& SharedRecord() {
  static std::unique_ptr<SaveData> record;
  return record;
}

constexpr const char* HintsKey = "hints";
constexpr const char* IndexKey = "currentLevelIndex";
constexpr const char* RowsKey = "levelStarsData";
constexpr const char* NameKey = "levelName";
constexpr const char* StarsKey = "stars";

// Cuts long values for the log: 37 characters and "..." make at most 40.
std::string Shown(const Json& value) {
  std::string text = JsonText::Dump(value);
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Names at most five problems, so a badly damaged file still gives one readable log line: of
// seven, five are listed, followed by "; and 2 more".
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < 5; ++i) text += (i ? "; " : "") + problems[i];
  if (problems.size() > 5) text += "; and " + std::to_string(problems.size() - 5) + " more";
  return text;
}
}  // namespace

// The folder depends on whether an engine exists at the time of the call. Instance asks only when
// it builds the record, so a later change of folder needs ForgetInstance first.
std::filesystem::path SaveData::SaveFilePath() {
  Platform::Engine* engine = Platform::Engine::Current();
  std::filesystem::path folder = engine ? engine->DataDir() : Platform::Files::DefaultDataFolder();
  return folder / "saves.json";
}

SaveData& SaveData::Instance() {
  if (!SharedRecord()) SharedRecord() = std::make_unique<SaveData>(SaveFilePath());
  return *SharedRecord();
}

#ifndef __EMSCRIPTEN__
namespace {
std::unique_ptr<Platform::BackgroundWriter>& SharedWriter() {
  static std::unique_ptr<Platform::BackgroundWriter> writer;
  return writer;
}
}  // namespace

void SaveData::WriteInBackground(bool on) {
  auto& writer = SharedWriter();
  if (on && !writer) writer = std::make_unique<Platform::BackgroundWriter>(Platform::Files::WriteAtomic);
  if (!on && writer) {
    // Flushed before the reset because the outcomes are taken from the writer, and those not yet
    // logged would go with it.
    FlushWrites();
    writer.reset();
  }
}

void SaveData::FlushWrites() {
  if (!SharedWriter()) return;
  SharedWriter()->Flush();
  ReportWrites();
}

void SaveData::ReportWrites() {
  if (!SharedWriter()) return;
  // Taking the outcomes removes them from the writer's report, so each write is logged once.
  for (const auto& outcome : SharedWriter()->TakeOutcomes()) {
    if (outcome.ok)
      Log::Info("Game Saved!");
    else
      Log::Error("Progress not saved: " + outcome.error);
  }
}
#else
void SaveData::WriteInBackground(bool) {}
void SaveData::FlushWrites() {}
void SaveData::ReportWrites() {}
#endif

void SaveData::ForgetInstance() {
  FlushWrites();  // the next record reads what this one wrote
  SharedRecord().reset();
}

SaveData::SaveData(std::filesystem::path file) : file(std::move(file)) { LoadState(); }

// unknownKeys and writeBlocked are left alone: after a Reset the unknown top-level keys are still
// written back, and a blocked file stays blocked.
void SaveData::SetDefaults() {
  hints = StartHintAmount;
  currentLevelIndex = -1;
  levelStarsData.clear();
  levelStars.clear();
  starIndex.clear();
  unknownRowKeys.clear();
  daily = {};
}

void SaveData::AddLevelStars(const std::string& name, int stars) {
  // The size before the append is the place the new row will get: with two rows stored, the third
  // name gets 2. Swapping these two lines would make every place one too high.
  starIndex.emplace(name, levelStars.size());
  levelStars.emplace_back(name, stars);
}

void SaveData::LoadState() {
  SetDefaults();
  std::string lookProblem;
  // No file is the normal first start: the defaults stay and nothing is reported. A file that
  // cannot even be looked at is not taken as absent, since it may hold progress that a later save
  // would replace.
  if (Platform::Files::Absent(file, &lookProblem)) return;
  const bool cannotLook = !lookProblem.empty();
  std::vector<std::string> problems;
  std::string error;
  auto text = cannotLook ? std::nullopt : Platform::Files::ReadText(file, &error);
  if (cannotLook)
    problems.push_back("cannot be looked at (" + lookProblem + ")");
  else if (!text)
    problems.push_back("cannot be read (" + error + ")");
  std::optional<Json> json;
  if (text) {
    json = JsonText::Parse(*text, error);
    if (!json)
      problems.push_back(error);
    else if (!json->IsObject())
      problems.push_back("does not hold a JSON object");
  }
  if (json && json->IsObject()) ReadState(*json, problems);
  // Runs after all reading, so one message covers every problem, and still inside the constructor,
  // before any change can be saved.
  if (!problems.empty()) KeepDamagedFile(problems);
}

void SaveData::ReadState(const Json& json, std::vector<std::string>& problems) {
  // Gathered before the list is checked, so unknown keys are written back even when the known part
  // of the file is unusable.
  for (const auto& [key, value] : json.Members())
    if (key != HintsKey && key != IndexKey && key != RowsKey && key != DailyRecord::Key) unknownKeys[key] = value;
  auto rows = json.Find(RowsKey);
  if (!rows || !rows->IsArray()) {
    problems.push_back("has no \"levelStarsData\" list");
    return;  // without the list nothing in the file can be trusted: the defaults stay
  }
  // A number key absent from the file stays at 0, as a record built from the file alone would.
  auto whole = [&](const char* key, int lowest, int highest) {
    // A missing key gives 0 without a problem, while a wrong value gives 0 and a problem, which
    // leads to the file being copied aside.
    auto found = json.Find(key);
    if (!found) return 0;
    auto value = JsonText::WholeNumber(*found);
    if (value && *value >= lowest && *value <= highest) return *value;
    problems.push_back(std::string("\"") + key + "\" is " + Shown(*found) + ", not a whole number from " +
                       std::to_string(lowest) + " to " + std::to_string(highest));
    return 0;
  };
  hints = whole(HintsKey, 0, std::numeric_limits<int>::max());
  // -1 is in range because it stands for no level won yet, the value SetDefaults sets.
  currentLevelIndex = whole(IndexKey, -1, MaxLevelIndex);
  ReadStarRows(*rows, problems);
  if (auto days = json.Find(DailyRecord::Key); days) daily = DailyRecord::FromJson(*days, problems);
}

void SaveData::ReadStarRows(const Json& rows, std::vector<std::string>& problems) {
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Json& row = rows[i];
    const std::string where = "\"levelStarsData\" entry " + std::to_string(i + 1);
    auto name = row.Find(NameKey);
    auto stars = row.Find(StarsKey);
    // A bad row is reported and skipped on its own; the rows after it are still read.
    if (!row.IsObject() || !name || !name->IsString() || !stars) {
      problems.push_back(where + " is not a \"levelName\" string with \"stars\"");
      continue;
    }
    auto count = JsonText::WholeNumber(*stars);
    if (!count || *count < 0 || *count > 3) {
      problems.push_back(where + " has " + Shown(*stars) + " stars, not 0 to 3");
      continue;
    }
    const std::string levelName = name->Get<std::string>();
    // Only rows that passed the checks above count as seen: if a level comes first with 7 stars
    // and again with 2, the second is kept.
    if (!seen.insert(levelName).second) {
      problems.push_back("level " + Shown(*name) + " is listed twice; the first entry is kept");
      continue;
    }
    levelStarsData.push_back({levelName, *count});
    AddLevelStars(levelName, *count);
    // Keys of the row that are not read here are put aside by level name, for ToJson to add again.
    Json further = Json::Object();
    for (const auto& [key, value] : row.Members())
      if (key != NameKey && key != StarsKey) further[key] = value;
    if (!further.empty()) unknownRowKeys[levelName] = std::move(further);
  }
}

void SaveData::KeepDamagedFile(const std::vector<std::string>& problems) {
  std::string error;
  const std::string what = "Save file " + file.string() + " " + Joined(problems);
  if (auto copy = Platform::Files::KeepCopy(file, ".corrupt", &error)) {
    Log::Error(what + "; playing on with what could be read, the old file is kept as " + copy->filename().string());
    return;
  }
  // Nothing sets this back, so the record does not write its file again for as long as it lives.
  writeBlocked = true;
  Log::Error(what + "; no copy of it could be kept (" + error +
             "), so it is not written over: progress is kept in memory for this session only");
}

// Rows come from levelStarsData, not levelStars, so SaveState must refill it first. Unknown keys
// cannot replace known ones, as the known names were left out when they were gathered.
Json SaveData::ToJson() const {
  Json json = Json::Object();
  json[HintsKey] = hints;
  json[IndexKey] = currentLevelIndex;
  json[RowsKey] = Json::Array();
  for (const auto& row : levelStarsData) {
    Json out = Json::Object({{NameKey, row.levelName}, {StarsKey, row.stars}});
    if (auto further = unknownRowKeys.find(row.levelName); further != unknownRowKeys.end())
      for (const auto& [key, value] : further->second.Members()) out[key] = value;
    json[RowsKey].push_back(std::move(out));
  }
  if (!daily.Empty()) json[DailyRecord::Key] = daily.ToJson();
  for (const auto& [key, value] : unknownKeys.Members()) json[key] = value;
  return json;
}

void SaveData::SaveState() {
  // Refilled before the check for a blocked file, so the rows match levelStars even when nothing
  // is written.
  levelStarsData.clear();
  for (const auto& [name, stars] : levelStars) levelStarsData.push_back({name, stars});
  if (writeBlocked) return;  // said once, when the file was read
#ifndef __EMSCRIPTEN__
  if (auto& writer = SharedWriter()) {
    // Logs writes that have landed since the last report; the one queued below shows up in a later
    // report.
    ReportWrites();
    // The text is made from a copy on the writer's thread: the record goes on changing here.
    auto snapshot = std::make_shared<const SaveData>(*this);
    // The lambda shares ownership of the copy, which keeps it alive until the writer has made the
    // text.
    writer->Write(file, [snapshot] { return JsonText::Dump(snapshot->ToJson(), 4) + "\n"; });
    return;
  }
#endif
  std::string error;
  // Only the outcome is logged on failure: the change stays in memory, and the next save writes
  // the full state again.
  if (!Platform::Files::WriteAtomic(file, JsonText::Dump(ToJson(), 4) + "\n", &error)) {
    Log::Error("Progress not saved: " + error);
    return;
  }
  Log::Info("Game Saved!");
}

void SaveData::SetHints(int value) {
  // The value is stored unchecked, and ReadState takes only 0 or more, so callers must not pass a
  // negative one.
  hints = value;
  SaveState();
}

std::optional<int> SaveData::GetLevelStars(const std::string& levelName) const {
  auto found = starIndex.find(levelName);
  if (found == starIndex.end()) return std::nullopt;
  return levelStars[found->second].second;
}

void SaveData::SaveLevelProgress(const Gameplay::Data::Level& level, int hintsUsed) {
  // The level's name decides: if it holds a date, the win is recorded for that day and the
  // function ends before the level stars and the furthest level.
  if (auto day = Gameplay::Data::DailyName::DateIn(level.Name)) {
    if (daily.Record(*day, 3 - std::clamp(hintsUsed, 0, 3))) SaveState();
    return;
  }
  int stored = GetLevelStars(level.Name).value_or(0);
  // No hints give 3 stars, one gives 2, and three or more give 0; a negative count is treated as
  // none.
  int earned = 3 - std::clamp(hintsUsed, 0, 3);
  bool changed = false;
  // A first win with 0 stars does not beat the 0 used for an unknown level, so it adds no row,
  // though it can still move the furthest level below.
  if (earned > stored) {
    if (auto found = starIndex.find(level.Name); found != starIndex.end())
      levelStars[found->second].second = earned;
    else
      AddLevelStars(level.Name, earned);
    changed = true;
  }
  int index = level.Index();
  // Winning index 4 for the first time raises "6" if there are at least six levels. Replaying an
  // earlier level raises nothing.
  if (index > currentLevelIndex) {
    currentLevelIndex = index;
    // The level now reached, counted from 1; a win of the last level reaches none.
    if (index + 1 < static_cast<int>(Gameplay::Data::Level::Levels().size()))
      LevelAchievedEvent.Raise(std::to_string(index + 2));
    // This one write also covers stars changed above, and it comes after the event, so listeners
    // run before the save.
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
    // Equal stars are no change, so merging the same progress again gives no line for them.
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
    // The keys of Days come from CalendarDate::ToString in Record, which is why the parsed date is
    // used without a check.
    auto day = Platform::CalendarDate::Parse(date);
    // Read before Record replaces it, so the line can show the old stars: 1 stored and 3 merged
    // gives "1 -> 3 stars", and a new day starts from "no".
    auto stored = daily.Stars(*day);
    if (!daily.Record(*day, stars)) continue;
    changes.push_back("daily " + date + ": " + (stored ? std::to_string(*stored) : "no") + " -> " +
                      std::to_string(stars) + " stars");
  }
  if (!changes.empty()) SaveState();
  return changes;
}

}  // namespace Misc
