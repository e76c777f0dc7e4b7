/*
 * Reads a JSON settings file on first use, serves ints and strings from a map in memory, and
 * writes the whole map back after a change. Calls that read or change a key go through
 * EnsureLoaded first, so constructing the store reads nothing. Changes end in Save, which writes,
 * or only notes the change while writes are held, or does nothing when the old file could not be
 * kept.
 */
#include "platform/settings_store.h"

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace Platform {

void SettingsStore::EnsureLoaded() {
  if (loaded) return;
  // Set before loading, so a missing or damaged file is tried once and not again at each access.
  loaded = true;
  Load();
}

void SettingsStore::Load() {
  std::string lookProblem;
  if (Files::Absent(file, &lookProblem)) return;
  const bool cannotLook = !lookProblem.empty();
  std::string problem;
  auto text = cannotLook ? std::nullopt : Files::ReadText(file, &problem);
  if (cannotLook) problem = "cannot be looked at (" + lookProblem + ")";
  std::optional<Platform::Json> json;
  if (text) {
    json = JsonText::Parse(*text, problem);
    // A valid document such as [1] parses but has no keys, so it takes the same path as unreadable
    // text: copy aside, then defaults.
    if (json && !json->IsObject()) problem = "does not hold a JSON object";
  }
  if (json && json->IsObject()) {
    for (auto& [key, value] : json->Members()) {
      if (auto whole = JsonText::WholeNumber(value))
        values[key] = *whole;
      else if (value.IsString())
        values[key] = value.Get<std::string>();
      else {
        Log::Warning("Settings file " + file.string() + ": " + JsonText::Dump(Platform::Json(key)) + " holds " +
                     JsonText::Dump(value).substr(0, 40) +
                     ", neither a whole number nor a string; it is kept as it is");
        values[key] = value;  // not ours to read, ours to keep
      }
    }
    return;
  }
  const std::string what = "Settings file " + file.string() + " " + problem;
  std::string error;
  if (auto copy = Files::KeepCopy(file, ".corrupt", &error)) {
    Log::Error(what + "; starting with default settings, the old file is kept as " + copy->filename().string());
    return;
  }
  // Never cleared again, so Save returns early from here on, while the setters still change the
  // map that the getters read.
  writeBlocked = true;
  Log::Error(what + "; no copy of it could be kept (" + error +
             "), so it is not written over: settings are kept in memory for this session only");
}

void SettingsStore::ReleaseWrites() {
  // Cleared first, because Save would otherwise only note the change again. Ten changes made while
  // held end in one write.
  held = false;
  if (!changedWhileHeld) return;
  changedWhileHeld = false;
  Save();
}

void SettingsStore::Save() {
  if (writeBlocked) return;  // said once, when the file was read
  if (held) {
    changedWhileHeld = true;
    return;
  }
  Platform::Json json = Platform::Json::Object();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value))
      json[key] = *number;
    else if (const std::string* text = std::get_if<std::string>(&value))
      json[key] = *text;
    else
      json[key] = std::get<Platform::Json>(value);
  }
  std::string error;
  // A failed write leaves the map as it was; the next change tries to write all of it again.
  if (!Files::WriteAtomic(file, JsonText::Dump(json, 2) + "\n", &error)) Log::Error("Settings not saved: " + error);
}

void SettingsStore::WarnOnce(const std::string& key, const std::string& wanted) {
  // insert reports false for a key already warned about. The setters take the key out again, so a
  // later mismatch can warn once more.
  if (!warned.insert(key).second) return;
  const Value& value = values.at(key);
  std::string shown;
  if (const int* number = std::get_if<int>(&value))
    shown = std::to_string(*number);
  else if (const std::string* text = std::get_if<std::string>(&value))
    shown = JsonText::Dump(Platform::Json(*text));
  else
    shown = JsonText::Dump(std::get<Platform::Json>(value));
  Log::Warning("Settings file " + file.string() + ": " + JsonText::Dump(Platform::Json(key)) + " holds " + shown +
               ", not " + wanted + "; it reads as the default");
}

int SettingsStore::GetInt(const std::string& key, int fallback) {
  EnsureLoaded();
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (const int* number = std::get_if<int>(&it->second)) return *number;
  WarnOnce(key, "a whole number");
  return fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  EnsureLoaded();
  values[key] = value;
  warned.erase(key);
  Save();
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) {
  EnsureLoaded();
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
  WarnOnce(key, "a string");
  return fallback;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  values[key] = value;
  warned.erase(key);
  Save();
}

bool SettingsStore::HasKey(const std::string& key) {
  EnsureLoaded();
  auto it = values.find(key);
  // A value of another kind, say an array, counts as no key here, matching the fallback both
  // getters return for it, though it stays in the map and is saved.
  return it != values.end() && !std::holds_alternative<Platform::Json>(it->second);
}

void SettingsStore::DeleteKey(const std::string& key) {
  EnsureLoaded();
  if (values.erase(key)) Save();
}

void SettingsStore::DeleteAll() {
  EnsureLoaded();
  values.clear();
  Save();
}

}  // namespace Platform
