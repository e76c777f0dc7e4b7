/*
 * Finds assets under a root folder and further search folders, and answers from memory for files
 * that came in a pack. Listing a folder unpacks its whole pack into `packed`, while reading a file
 * before that unpacks just the one entry and keeps the pack's raw text in `packTexts` for the
 * next. `packsRead` remembers which packs were listed, so the two ways never unpack a pack twice
 * over. These caches are filled from const methods without a lock, so even calls that look
 * read-only must not overlap between threads.
 */
#include "platform/resources.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/text_pack.h"

namespace Platform {
namespace fs = std::filesystem;

std::vector<fs::path> Resources::ListFiles(const std::string& folder, const std::string& extension) const {
  // The map sorts by file name and emplace keeps the first path given for a name. With a.json
  // under both the root and a search root, the root's is listed, since its folder is visited
  // first.
  std::map<std::string, fs::path> byName;
  std::vector<fs::path> roots{root};
  roots.insert(roots.end(), extraRoots.begin(), extraRoots.end());
  for (const fs::path& base : roots) {
    // A pack's entry is read from the pack, so it comes before a file of the same name.
    for (const fs::path& entry : PackEntries(base, folder, extension)) byName.emplace(entry.filename().string(), entry);
    const fs::path dir = base / folder;
    for (const std::string& name : Files::FolderNames(dir))
      if (fs::path(name).extension() == extension) byName.emplace(name, dir / name);
  }
  std::vector<fs::path> files;
  files.reserve(byName.size());
  for (auto& [name, path] : byName) files.push_back(std::move(path));
  return files;
}

const std::vector<fs::path>& Resources::PackEntries(const fs::path& base, const std::string& folder,
                                                    const std::string& extension) const {
  fs::path pack = base / (folder + extension + ".pack");
  // The record is made before the pack is looked for, so a missing or unreadable one is remembered
  // as an empty list and not tried again. References into a std::map stay valid as others are
  // added, so the returned list can be held.
  auto [read, fresh] = packsRead.try_emplace(pack.string());
  if (!fresh || !Files::IsRegularFile(pack)) return read->second;
  std::string error;
  std::optional<std::string> text;
  // A pack already read for one of its entries is not read from the disk again.
  if (auto kept = packTexts.find(pack.string()); kept != packTexts.end() && !kept->second.empty()) {
    // Moved out, not copied: once the pack is in packsRead, ReadPackedEntry returns before it
    // would look for this text.
    text = std::move(kept->second);
    packTexts.erase(kept);
  } else {
    text = Files::ReadText(pack, &error);
  }
  if (!text) {
    Log::Error("Pack " + pack.string() + " skipped: " + error);
    return read->second;
  }
  for (TextAsset& file : TextPack::Parse(*text, pack, base / folder, extension, error)) {
    read->second.push_back(file.path);
    packed.insert_or_assign(file.path.string(), std::move(file.text));
  }
  if (!error.empty()) Log::Error(error + "; the files after it are missing");
  return read->second;
}

// Only the read from disk fills error; trouble with a pack goes to the log and the file is then
// looked for on the disk.
std::optional<std::string> Resources::ReadText(const fs::path& file, std::string* error) const {
  if (auto it = packed.find(file.string()); it != packed.end()) return it->second;
  if (auto text = ReadPackedEntry(file)) return text;
  return Files::ReadText(file, error);
}

std::optional<std::string> Resources::ReadPackedEntry(const fs::path& file) const {
  if (!file.has_parent_path()) return std::nullopt;
  const fs::path folder = file.parent_path();
  const std::string extension = file.extension().string();
  // For Data/Levels/3.json this gives Data/Levels.json.pack, the same name PackEntries builds from
  // the folder and extension.
  const fs::path pack = folder.parent_path() / (folder.filename().string() + extension + ".pack");
  if (packsRead.count(pack.string())) return std::nullopt;  // listed: its entries are all in `packed`
  // An empty text stands for a pack that is missing or could not be read, so later files of the
  // folder skip the disk check.
  auto [kept, fresh] = packTexts.try_emplace(pack.string());
  if (fresh && Files::IsRegularFile(pack)) {
    std::string error;
    if (auto text = Files::ReadText(pack, &error))
      kept->second = std::move(*text);
    else
      Log::Error("Pack " + pack.string() + " skipped: " + error);
  }
  if (kept->second.empty()) return std::nullopt;
  std::string error;
  auto entry = TextPack::ParseOne(kept->second, pack, folder, extension, file.stem().string(), error);
  if (!error.empty()) Log::Error(error);
  // ParseOne is asked by stem, so the full path is compared before the text is stored under it.
  if (!entry || entry->path != file) return std::nullopt;
  return packed.insert_or_assign(file.string(), std::move(entry->text)).first->second;
}

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder, const std::string& extension) const {
  std::vector<TextAsset> assets;
  for (const auto& file : ListFiles(folder, extension)) {
    std::string error;
    auto text = ReadText(file, &error);
    if (!text) {
      Log::Error("Asset " + file.string() + " skipped: " + error);
      continue;
    }
    assets.push_back({file.stem().string(), file, std::move(*text)});
  }
  return assets;
}

void Resources::RegisterTemplate(const std::string& path, Template original) { templates[path] = std::move(original); }

// The pointer stays valid while templates are added at other paths; registering again at this path
// assigns over the object it points to.
const Template* Resources::LoadTemplate(const std::string& path) const {
  auto it = templates.find(path);
  if (it == templates.end()) {
    Log::Error("No template at \"" + path + "\"");
    return nullptr;
  }
  return &it->second;
}

std::optional<fs::path> Resources::FindFile(const std::string& relative) const {
  if (Files::Exists(root / relative)) return root / relative;
  for (const auto& folder : extraRoots)
    if (Files::Exists(folder / relative)) return folder / relative;
  return std::nullopt;
}

// An unknown name gives null without a log entry, unlike LoadTemplate.
TilePtr Resources::LoadTile(const std::string& name) const {
  auto it = tiles.find(name);
  return it == tiles.end() ? nullptr : it->second;
}

}  // namespace Platform
