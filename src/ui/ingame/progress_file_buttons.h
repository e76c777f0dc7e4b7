#pragma once
#include <memory>
#include <string>

#include "platform/component.h"

namespace UI::General {
class LocalizedText;
}

namespace UI::InGame {

class SettingsMenu;

// The settings panel's "Save progress to a file" and "Load progress from a file", where the
// device lets the player keep and pick files: the same file and merge as the desktop's
// --export-progress and --import-progress.
class ProgressFileButtons : public Platform::Component {
 public:
  static constexpr const char* FileName = "tessel-progress.json";
  static constexpr const char* LoadedKey = "progress_loaded";
  static constexpr const char* SameKey = "progress_same";
  static constexpr const char* RefusedKey = "progress_not_export";

  UI::General::LocalizedText* statusLabel = nullptr;
  SettingsMenu* settingsMenu = nullptr;

  void SaveToFile();
  void LoadFromFile();
  // A picked file: merged in, or refused with nothing changed.
  void TakeFile(const std::string& name, const std::string& text);

 protected:
  void OnDestroy() override { *alive = false; }

 private:
  void ShowStatus(const char* key);
  // A pick answered after this panel is gone finds it false.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace UI::InGame
