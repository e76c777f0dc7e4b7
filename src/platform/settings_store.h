#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "platform/json.h"

namespace Platform {

// The key-value settings store: ints and strings, kept as JSON in the data folder and written
// (atomically) at every change, so a choice survives a crash or a closed tab; only the page's
// start holds the writes until its first frame is drawn.
//
// A file that cannot be used in full is copied aside (settings.json.corrupt, .corrupt.1, …)
// before it is first written over, and never written over when no copy can be made. Values of
// other kinds (a newer version's) are not served but written back as they were.
class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file) : file(std::move(file)) {}

  // A stored value of the other kind reads as the fallback, with a warning naming the key once.
  int GetInt(const std::string& key, int fallback = 0);
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& fallback = "");
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::filesystem::path& File() const { return file; }
  // While held, changes wait in memory (the web's first frame is not kept waiting for a write);
  // the release writes them, once, if there were any.
  void HoldWrites() { held = true; }
  void ReleaseWrites();

 private:
  using Value = std::variant<int, std::string, Platform::Json>;
  void EnsureLoaded();
  void Load();
  void Save();
  void WarnOnce(const std::string& key, const std::string& wanted);

  std::filesystem::path file;
  std::map<std::string, Value> values;
  std::set<std::string> warned;
  bool loaded = false;
  bool writeBlocked = false;
  bool held = false;
  bool changedWhileHeld = false;
};

}  // namespace Platform
