/*
 * Turns a progress snapshot and the carried settings into JSON text, reads such text back, and
 * merges the result into a save and a settings store. Read checks the whole text before it returns
 * a ProgressFile, so MergeInto works on values already checked for type and, in the progress part,
 * for range. Write and Read both walk CarriedSettings, which decides the keys that travel and the
 * type each must have. Errors are handed back as text, and a single bad value refuses the file.
 */
#include "progress/progress_file.h"

#include "platform/json.h"
#include "platform/json_text.h"
#include "platform/settings_store.h"
#include "progress/preferences.h"
#include "progress/save_data.h"

namespace Misc {
using Platform::Json;

namespace {
std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// The number is taken as a long long and compared before it is narrowed, so one too large for an
// int fails the range instead of wrapping. On failure out keeps its old value, so the defaults of
// the snapshot stay.
bool WholeNumber(const Json& value, int lowest, int highest, int& out) {
  if (!value.IsInteger()) return false;
  auto n = value.Get<long long>();
  if (n < lowest || n > highest) return false;
  out = static_cast<int>(n);
  return true;
}

std::string Shown(const ProgressFile::Setting& value) {
  if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
  return Quoted(std::get<std::string>(value));
}

// The progress part, read as strictly as the save file's own keys: anything off refuses the file.
bool ReadProgress(const Json& json, ProgressSnapshot& out, std::string& error) {
  // The comma expression sets error and then yields false, here and in the returns below.
  if (!json.IsObject()) return (error = "\"progress\" is not an object", false);
  auto rows = json.Find("levelStarsData");
  if (!rows || !rows->IsArray()) return (error = "\"progress\" has no \"levelStarsData\" list", false);
  // A missing "hints" is accepted and leaves 0, and a missing "currentLevelIndex" leaves -1; in a
  // merge only a larger number than the stored one counts.
  if (auto hints = json.Find("hints"); hints && !WholeNumber(*hints, 0, 1 << 30, out.hints))
    return (error = "\"hints\" is not a whole number of 0 or more", false);
  if (auto index = json.Find("currentLevelIndex");
      index && !WholeNumber(*index, -1, SaveData::MaxLevelIndex, out.currentLevelIndex))
    return (error = "\"currentLevelIndex\" is not a level index", false);
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    int stars = 0;
    auto name = row.Find("levelName");
    auto count = row.Find("stars");
    if (!name || !name->IsString() || !count || !WholeNumber(*count, 0, 3, stars))
      return (error = "\"levelStarsData\" entry " + std::to_string(i + 1) + " is not a level name with 0 to 3 stars",
              false);
    out.levelStars.emplace_back(name->Get<std::string>(), stars);
  }
  if (auto daily = json.Find(DailyRecord::Key); daily) {
    std::vector<std::string> problems;
    out.daily = DailyRecord::FromJson(*daily, problems);
    // FromJson skips bad days and goes on; here the first one it names is enough to refuse the
    // file.
    if (!problems.empty()) return (error = problems.front(), false);
  }
  return true;
}
}  // namespace

// The bool picks GetInt or GetString in Write and the type Read asks for, so it must match how the
// key is kept in the store. A key added here is exported and imported without further code.
const std::vector<std::pair<std::string, bool>>& ProgressFile::CarriedSettings() {
  // "language" is the key the language table keeps its choice under.
  static const std::vector<std::pair<std::string, bool>> keys{{Preferences::MuteMusicKey, true},
                                                              {Preferences::MuteSoundKey, true},
                                                              {Preferences::VibrationKey, true},
                                                              {"language", false}};
  return keys;
}

std::string ProgressFile::Write(const ProgressSnapshot& progress, Platform::SettingsStore& settings) {
  Json json = Json::Object();
  json[FormatKey] = FormatVersion;
  // p is last used before "settings" is added to json, so no reference is held across an insertion
  // into its parent.
  Json& p = json["progress"];
  p["hints"] = progress.hints;
  p["currentLevelIndex"] = progress.currentLevelIndex;
  Json& list = p["levelStarsData"] = Json::Array();
  for (const auto& [name, stars] : progress.levelStars) {
    Json& entry = list.emplace_back(Json::Object());
    entry["levelName"] = name;
    entry["stars"] = stars;
  }
  if (!progress.daily.Empty()) p[DailyRecord::Key] = progress.daily.ToJson();
  Json& s = json["settings"] = Json::Object();
  for (const auto& [key, isInt] : CarriedSettings()) {
    // An unset key is left out rather than written as a default, so a merge leaves the other
    // device's own choice alone.
    if (!settings.HasKey(key)) continue;
    if (isInt)
      s[key] = settings.GetInt(key);
    else
      s[key] = settings.GetString(key);
  }
  return json.Dump(2) + "\n";
}

std::optional<ProgressFile> ProgressFile::Read(const std::string& text, std::string& error) {
  // Read as the save file is, so the download holds one JSON reader per kind of value.
  std::string problem;
  auto parsed = Platform::JsonText::Parse(text, problem);
  if (!parsed) return (error = "it " + problem, std::nullopt);
  Json& json = *parsed;
  if (!json.IsObject() || !json.contains(FormatKey))
    return (error = "it has no " + Quoted(FormatKey) + " mark of a progress export", std::nullopt);
  // Only the exact version is taken: both a lower and a higher number are refused.
  if (json[FormatKey] != FormatVersion)
    return (error = "it is a progress export of another version (" + json[FormatKey].Dump() + ")", std::nullopt);
  ProgressFile file;
  if (!json.contains("progress")) return (error = "it has no \"progress\"", std::nullopt);
  if (!ReadProgress(json["progress"], file.progress, error)) return std::nullopt;
  if (json.contains("settings")) {
    const auto& settings = json["settings"];
    if (!settings.IsObject()) return (error = "\"settings\" is not an object", std::nullopt);
    for (const auto& [key, isInt] : CarriedSettings()) {
      // Keys outside CarriedSettings are never looked at, so they neither fail the read nor reach
      // the store.
      auto value = settings.Find(key);
      if (!value) continue;
      if (isInt ? !value->IsInteger() : !value->IsString())
        return (error = "setting " + Quoted(key) + " is not " + (isInt ? "a whole number" : "a text"), std::nullopt);
      file.settings.emplace_back(key, isInt ? Setting(value->Get<int>()) : Setting(value->Get<std::string>()));
    }
  }
  return file;
}

std::vector<std::string> ProgressFile::MergeInto(SaveData& save, Platform::SettingsStore& store) const {
  // The save is merged first and writes itself if anything changed; its lines come before those of
  // the settings.
  std::vector<std::string> changes = save.Merge(progress);
  for (const auto& [key, value] : settings) {
    bool isInt = std::holds_alternative<int>(value);
    std::optional<Setting> old;
    // old stays empty for a key the store lacks. An empty old never equals value, so the setting
    // is stored even when it matches the default.
    if (store.HasKey(key)) old = isInt ? Setting(store.GetInt(key)) : Setting(store.GetString(key));
    if (old == value) continue;
    // Unlike stars and hints, a setting has no better value, so the file's one replaces the
    // store's: 0 stored and 1 in the file gives "0 -> 1". It goes straight to the store, not
    // through the setters of Preferences that raise the mute events.
    if (isInt)
      store.SetInt(key, std::get<int>(value));
    else
      store.SetString(key, std::get<std::string>(value));
    changes.push_back("setting " + Quoted(key) + ": " + (old ? Shown(*old) : "unset") + " -> " + Shown(value));
  }
  return changes;
}

}  // namespace Misc
