/*
 * Keeps one process-wide table of texts and replaces it whole on each load. The first lookup or
 * explicit load brings in the stored language. A load matches the name against the listed files,
 * reads and parses the text, builds a separate table and only then installs it. The event is
 * raised last, because labels read the new table from inside their handlers.
 */
#include "ui/localization/localization.h"

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "ui/localization/localization_data.h"

namespace Misc {
using Platform::Log;

namespace {
struct LocalizationState {
  Localization::Table table;
  std::string file;
  std::string language;
  // Set once the stored language has been tried, even if it failed, so lookups do not repeat a
  // failing load.
  bool used = false;
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

std::string Quoted(const std::string& text) {
  if (Platform::JsonText::IsUtf8(text)) return "\"" + text + "\"";
  return Platform::JsonText::Dump(Platform::Json(text));  // the bytes that are not UTF-8 shown as such
}

std::optional<std::filesystem::path> FileOf(Platform::Engine& engine, const std::string& fileName) {
  if (!Platform::JsonText::IsUtf8(fileName)) return std::nullopt;
  for (const auto& file : Localization::Files(engine.GetResources()))
    if (file.fileName == fileName) return file.path;
  return std::nullopt;
}

std::optional<std::vector<Localization::Listed>> FromIndex(const Platform::Resources& resources) {
  if (!resources.Sealed()) return std::nullopt;  // files may have come or gone since an index was made
  auto text = Platform::Files::ReadText(resources.Root() / Localization::IndexFile);
  if (!text) return std::nullopt;
  const std::filesystem::path folder = resources.Root() / Localization::Folder;
  std::vector<Localization::Listed> files;
  for (std::size_t at = 0; at < text->size();) {
    // A last line without a newline makes find return npos; the minimum turns that into the text's
    // size, so the line is still read and the loop then ends.
    std::size_t end = std::min(text->find('\n', at), text->size());
    std::string line = text->substr(at, end - at);
    at = end + 1;
    std::size_t tab = line.find('\t');
    // The line "english", tab, "English" gives the path english.json in the folder and the caption
    // English. Without a tab the whole line is the name and the caption stays empty.
    std::string name = line.substr(0, tab);
    if (name.empty()) continue;
    std::string caption = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    files.push_back({name, folder / (name + ".json"), std::move(caption)});
  }
  return files;
}

void ReportBroken(const std::string& fileName, const std::string& path, const std::string& problem) {
  Log::Error("Localization file " + Quoted(fileName) + " (" + path + ") " + problem + "; the language stays as it was");
}
}  // namespace

// Built on first call, so a subscriber does not depend on the order in which static objects are
// initialised.
Platform::Event<std::string>& Localization::LanguageChanged() {
  static Platform::Event<std::string> event;
  return event;
}

const Localization::Table& Localization::LocalizedText() {
  EnsureFirstUse();
  return State().table;
}

void Localization::EnsureFirstUse() {
  LocalizationState& state = State();
  if (state.used) return;
  // Must be set before loading: Load raises LanguageChanged, and a label's handler calls
  // LocalizedText, which would enter here again and start a second load.
  state.used = true;
  Platform::Engine* engine = Platform::Engine::Current();
  std::string stored = engine ? engine->Settings().GetString(LanguageKey, DefaultLanguage) : DefaultLanguage;
  // A stored language whose file is missing or broken would leave every label untranslated;
  // the default shows meanwhile, and the player's choice stays stored for when the file is back.
  if (!Load(stored, true) && stored != DefaultLanguage) Load(DefaultLanguage, false);
}

bool Localization::LoadLocalizedText(const std::string& fileName) {
  // Settles the first use beforehand. Otherwise, after a failed load here, the next lookup would
  // still count as the first and fill the empty table with the stored language.
  EnsureFirstUse();
  return Load(fileName, true);
}

bool Localization::Load(const std::string& fileName, bool remember) {
  LocalizationState& state = State();
  // Cleared up front so that every early return below leaves no texts and no names from the
  // previous language.
  state.table = Table();
  state.file.clear();
  state.language.clear();

  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) {
    Log::Error("Localization: no engine to load the language " + Quoted(fileName) + " from");
    return false;
  }
  // Only a language whose file is in the folder: a stored name is outside input, and joined
  // into a path unchecked it could name any file.
  auto path = FileOf(*engine, fileName);
  if (!path) {
    Log::Error("Localization file " + Quoted(fileName) + " not found!");
    return false;
  }
  std::string error;
  auto text = Platform::Files::ReadText(*path, &error);
  if (!text) {
    ReportBroken(fileName, path->string(), "cannot be read: " + error);
    return false;
  }
  std::string problem;
  std::vector<std::string> skipped;
  auto data = LocalizationData::Parse(*text, problem, &skipped);
  if (!data) {
    ReportBroken(fileName, path->string(), problem);
    return false;
  }
  for (const std::string& entry : skipped)
    Log::Error("Localization file " + Quoted(fileName) + " (" + path->string() + "): " + entry + "; it is left out");

  Table table;
  for (const LocalizationEntry& entry : data->Entries) {
    if (!table.emplace(entry.Key, entry.Value).second)
      Log::Warning("Localization file " + Quoted(fileName) + " repeats the key " + Quoted(entry.Key) +
                   "; the first text is kept");
  }
  state.table = std::move(table);
  state.file = fileName;
  state.language = data->Language;
  if (remember) engine->Settings().SetString(LanguageKey, fileName);
  auto& changed = LanguageChanged();
  if (changed.HasListeners()) changed.Raise(fileName);
  return true;
}

std::vector<Localization::Listed> Localization::Files(const Platform::Resources& resources) {
  if (auto indexed = FromIndex(resources)) return std::move(*indexed);
  std::vector<Listed> files;
  // Braced initialisers are evaluated left to right, so the stem is taken before the path is moved
  // from.
  for (auto& path : resources.ListFiles(Folder, ".json")) files.push_back({path.stem().string(), std::move(path), {}});
  return files;
}

const std::string& Localization::LoadedFile() { return State().file; }

const std::string& Localization::LoadedLanguage() { return State().language; }

// The fresh state also resets the used flag, which is what sends the next lookup back to the
// settings. The event lives outside this state, so its subscribers stay.
void Localization::Unload() { State() = LocalizationState(); }

}  // namespace Misc
