#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sprite.h"
#include "platform/template.h"

namespace Platform {

struct TextAsset {
  std::string name;  // the file's stem
  std::filesystem::path path;
  std::string text;
};

// Assets by path: text files under the assets folder, templates registered by the scene data.
class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root(std::move(root)) {}

  const std::filesystem::path& Root() const { return root; }
  void SetRoot(std::filesystem::path value) { root = std::move(value); }
  // A further folder searched by FindFile, such as the build's generated sounds.
  void AddSearchRoot(std::filesystem::path folder) { extraRoots.push_back(std::move(folder)); }
  // Sealed: the root's files came whole from one package of the build, checked as it was
  // unpacked (the web's data file), so what the build made from them still matches them.
  void Seal() { sealed = true; }
  bool Sealed() const { return sealed; }
  // The first existing file at this relative path under the root or the search roots.
  std::optional<std::filesystem::path> FindFile(const std::string& relative) const;

  // The entries of the folder with the extension under the root and the search roots, in file-name
  // order (the root's first when a name is in both); whatever they are, so a reader can say what
  // is wrong with one. A missing folder or an entry that cannot be looked at gives no entry.
  // A folder's files of one extension may also come as one file beside it,
  // "<folder><extension>.pack" (Platform::TextPack, e.g. "Levels.json.pack"): its entries are
  // listed as files of the folder and read from memory, so a browser opens one file instead of
  // hundreds. A pack's entry comes before a file of the same name; a damaged pack is logged and
  // the entries before the damage are kept.
  std::vector<std::filesystem::path> ListFiles(const std::string& folder, const std::string& extension) const;
  // A listed file's text: from its pack (read before the folder is listed, only that entry is
  // unpacked), or else from the disk.
  std::optional<std::string> ReadText(const std::filesystem::path& file, std::string* error = nullptr) const;

  // Every file of the folder with the extension, in file-name order. Unreadable files are logged and skipped.
  std::vector<TextAsset> LoadAllText(const std::string& folder, const std::string& extension = ".json") const;

  // T::FromAsset(const TextAsset&) returns a shared_ptr<T>, or null (after logging) for bad data.
  template <typename T>
  std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) const {
    std::vector<std::shared_ptr<T>> loaded;
    for (const auto& asset : LoadAllText(folder))
      if (auto item = T::FromAsset(asset)) loaded.push_back(std::move(item));
    return loaded;
  }

  void RegisterTemplate(const std::string& path, Template original);
  // Null, with an error in the log naming the path, when nothing is registered there.
  const Template* LoadTemplate(const std::string& path) const;
  bool HasTemplate(const std::string& path) const { return templates.count(path) > 0; }

  // Tiles by name, as level files refer to them.
  void RegisterTile(TilePtr tile) { tiles[tile->name] = std::move(tile); }
  TilePtr LoadTile(const std::string& name) const;

 private:
  bool sealed = false;
  std::filesystem::path root;
  std::vector<std::filesystem::path> extraRoots;
  // Files read from packs, by the path they are listed at; each pack read once.
  mutable std::map<std::string, std::string> packed;  // keyed by path.string(): paths compare slowly
  mutable std::map<std::string, std::vector<std::filesystem::path>> packsRead;
  // Packs read for one entry before their folder was listed: each entry is unpacked when asked for.
  mutable std::map<std::string, std::string> packTexts;
  std::optional<std::string> ReadPackedEntry(const std::filesystem::path& file) const;
  const std::vector<std::filesystem::path>& PackEntries(const std::filesystem::path& base, const std::string& folder,
                                                        const std::string& extension) const;
  std::map<std::string, Template> templates;
  std::map<std::string, TilePtr> tiles;
};

}  // namespace Platform
