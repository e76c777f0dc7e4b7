#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/event.h"

namespace Platform {
class Resources;
}

namespace Misc {

// The interface texts of the chosen language, one table at a time, loaded from
// "Localization Data"/<file name>.json. The choice is kept in the settings store.
class Localization {
 public:
  static constexpr const char* LanguageKey = "language";
  static constexpr const char* DefaultLanguage = "english";
  static constexpr const char* Folder = "Localization Data";
  // Beside the folder where the assets are sealed: a line per language file, in file-name
  // order, of its name, a tab and the "Language" inside it. Made by the build.
  static constexpr const char* IndexFile = "Localization Data.index";

  using Table = std::map<std::string, std::string>;

  // The current table. The first use of the class loads the stored language.
  static const Table& LocalizedText();
  // Raised with the file name after a successful load. Reaching it loads nothing, so a label
  // that goes away never starts a load.
  static Platform::Event<std::string>& LanguageChanged();

  // Replaces the table with the language's. A missing or broken file leaves an empty table and
  // the stored choice as it was, and says which file and what is wrong. True when it loaded.
  static bool LoadLocalizedText(const std::string& fileName);

  struct Listed {
    std::string fileName;  // without ".json"
    std::filesystem::path path;
    std::string caption;  // the "Language" inside, where the index gives it; else empty
  };
  // The language files, in file-name order: from the index where the assets are sealed and it is
  // there, otherwise by a listing of the folder.
  static std::vector<Listed> Files(const Platform::Resources& resources);

  // The file name and the "Language" name inside of the table in use (empty before a load),
  // so the list of languages need not read that file again.
  static const std::string& LoadedFile();
  static const std::string& LoadedLanguage();

  // Forgets the table, so the next use loads the stored language again (a new engine; tests).
  static void Unload();

 private:
  static void EnsureFirstUse();
  static bool Load(const std::string& fileName, bool remember);
};

}  // namespace Misc
