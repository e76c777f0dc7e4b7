#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Platform {

// The key-value settings store: ints and strings, kept as JSON in the data folder and written
// (atomically) at every change, so a choice survives a crash or a closed tab.
class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file) : file(std::move(file)) {}

  int GetInt(const std::string& key, int fallback = 0);
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& fallback = "");
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::filesystem::path& File() const { return file; }

 private:
  using Value = std::variant<int, std::string>;
  void EnsureLoaded();
  void Save();

  std::filesystem::path file;
  std::map<std::string, Value> values;
  bool loaded = false;
};

}  // namespace Platform
