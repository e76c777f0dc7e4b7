#include "platform/settings_store.h"

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace Platform {

void SettingsStore::EnsureLoaded() {
  if (loaded) return;
  loaded = true;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  auto text = Files::ReadText(file, &error);
  nlohmann::json json;
  if (text) json = nlohmann::json::parse(*text, nullptr, false);
  if (!text || json.is_discarded() || !json.is_object()) {
    Log::Error("Settings file " + file.string() + " is unreadable (" + (text ? "not a JSON object" : error) +
               "); starting with defaults and keeping it as " + file.filename().string() + ".corrupt");
    Files::KeepCopy(file, ".corrupt");
    return;
  }
  for (auto& [key, value] : json.items()) {
    if (value.is_number_integer())
      values[key] = value.get<int>();
    else if (value.is_string())
      values[key] = value.get<std::string>();
    else
      Log::Warning("Settings file " + file.string() + ": ignoring \"" + key + "\", not an int or a string");
  }
}

void SettingsStore::Save() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (std::holds_alternative<int>(value))
      json[key] = std::get<int>(value);
    else
      json[key] = std::get<std::string>(value);
  }
  std::string error;
  if (!Files::WriteAtomic(file, json.dump(2) + "\n", &error)) Log::Error("Settings not saved: " + error);
}

int SettingsStore::GetInt(const std::string& key, int fallback) {
  EnsureLoaded();
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<int>(it->second)) return fallback;
  return std::get<int>(it->second);
}

void SettingsStore::SetInt(const std::string& key, int value) {
  EnsureLoaded();
  values[key] = value;
  Save();
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) {
  EnsureLoaded();
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
  return std::get<std::string>(it->second);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  values[key] = value;
  Save();
}

bool SettingsStore::HasKey(const std::string& key) {
  EnsureLoaded();
  return values.count(key) > 0;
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
