#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "progress/progress_snapshot.h"

namespace Platform {
class SettingsStore;
}

namespace Misc {

class SaveData;

// Progress you can carry: the save file's progress and the player's settings in one JSON file,
// {"tesselProgress": 1, "progress": {…as saves.json…}, "settings": {…}}, and its merge into
// another device's progress that never lowers anything.
class ProgressFile {
 public:
  static constexpr const char* FormatKey = "tesselProgress";
  static constexpr int FormatVersion = 1;
  using Setting = std::variant<int, std::string>;

  // The settings an export carries: the switches (sound, music, vibration) and the language.
  static const std::vector<std::pair<std::string, bool>>& CarriedSettings();  // key, holds an int

  static std::string Write(const ProgressSnapshot& progress, Platform::SettingsStore& settings);
  // Null, with what is wrong, for a text that is not such an export (or a damaged one).
  static std::optional<ProgressFile> Read(const std::string& text, std::string& error);

  // Best stars per level and per day, the further level, the larger hint balance, and the
  // file's settings; one line per change, none when the file adds nothing.
  std::vector<std::string> MergeInto(SaveData& save, Platform::SettingsStore& settings) const;

  ProgressSnapshot progress;
  std::vector<std::pair<std::string, Setting>> settings;
};

}  // namespace Misc
