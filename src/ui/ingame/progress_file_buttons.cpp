/*
 * Exports a snapshot of the progress together with the settings, and merges a picked file back
 * into both. The device supplies the file dialogs as callbacks, and a pick may be answered later,
 * so loading is split between LoadFromFile and TakeFile. After a merge that changed something, the
 * sound switches, the settings menu and the language are brought up to date.
 */
#include "ui/ingame/progress_file_buttons.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "progress/preferences.h"
#include "progress/progress_file.h"
#include "progress/save_data.h"
#include "ui/ingame/settings_menu.h"
#include "ui/localization/localization.h"
#include "ui/localization/localized_text.h"

namespace UI::InGame {
using Platform::Log;

void ProgressFileButtons::SaveToFile() {
  // An unset callback means the device offers no file saving, and the call does nothing.
  auto& save = GetEngine().Device().saveFile;
  if (!save) return;
  save(FileName, Misc::ProgressFile::Write(Misc::SaveData::Instance().Snapshot(), GetEngine().Settings()));
}

void ProgressFileButtons::LoadFromFile() {
  auto& open = GetEngine().Device().openFile;
  if (!open) return;
  // The callback holds only a weak reference, so it does not prolong the flag's life. A failed
  // lock or a false flag drops the answer before the component is touched.
  std::weak_ptr<bool> stillHere = alive;
  open([this, stillHere](const std::string& name, const std::string& text) {
    if (auto here = stillHere.lock(); here && *here) TakeFile(name, text);
  });
}

void ProgressFileButtons::TakeFile(const std::string& name, const std::string& text) {
  std::string error;
  auto file = Misc::ProgressFile::Read(text, error);
  if (!file) {
    Log::Error("Progress file " + name + " is not a Tessel progress export: " + error + "; nothing changed",
               &GetGameObject());
    ShowStatus(RefusedKey);
    return;
  }
  Platform::SettingsStore& settings = GetEngine().Settings();
  // Read before the merge, which may overwrite it; the comparison below needs the old value.
  std::string language = settings.GetString(Misc::Localization::LanguageKey);
  auto changes = file->MergeInto(Misc::SaveData::Instance(), settings);
  const std::string told = "Progress file " + name + ": ";
  for (const std::string& change : changes) Log::Info(told + change);
  ShowStatus(changes.empty() ? SameKey : LoadedKey);
  if (changes.empty()) return;
  // The switches and the language may have come with the file: let everything hear of them.
  Misc::Preferences::SetMuteMusic(Misc::Preferences::MuteMusic());
  Misc::Preferences::SetMuteSound(Misc::Preferences::MuteSound());
  if (settingsMenu) settingsMenu->ShowSwitches();
  std::string imported = settings.GetString(Misc::Localization::LanguageKey);
  // Texts are reloaded only for a language that really changed.
  if (imported != language && !imported.empty()) Misc::Localization::LoadLocalizedText(imported);
}

void ProgressFileButtons::ShowStatus(const char* key) {
  if (!statusLabel) return;
  statusLabel->Key = key;
  statusLabel->GetGameObject().SetActive(true);
  statusLabel->GetLocalizedValue();
}

}  // namespace UI::InGame
