#include "platform/resources.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"

namespace Platform {
namespace fs = std::filesystem;

std::vector<fs::path> Resources::ListFiles(const std::string& folder, const std::string& extension) const {
  std::map<std::string, fs::path> byName;
  std::vector<fs::path> roots{root};
  roots.insert(roots.end(), extraRoots.begin(), extraRoots.end());
  for (const fs::path& base : roots) {
    std::error_code ec;
    fs::directory_iterator it(base / folder, ec), end;
    // Error codes throughout: a link that loops or a vanished entry must not end the game.
    for (; !ec && it != end; it.increment(ec))
      if (it->path().extension() == extension) byName.emplace(it->path().filename().string(), it->path());
  }
  std::vector<fs::path> files;
  files.reserve(byName.size());
  for (auto& [name, path] : byName) files.push_back(std::move(path));
  return files;
}

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder, const std::string& extension) const {
  std::vector<TextAsset> assets;
  for (const auto& file : ListFiles(folder, extension)) {
    std::string error;
    auto text = Files::ReadText(file, &error);
    if (!text) {
      Log::Error("Asset " + file.string() + " skipped: " + error);
      continue;
    }
    assets.push_back({file.stem().string(), file, std::move(*text)});
  }
  return assets;
}

void Resources::RegisterTemplate(const std::string& path, Template original) { templates[path] = std::move(original); }

const Template* Resources::LoadTemplate(const std::string& path) const {
  auto it = templates.find(path);
  if (it == templates.end()) {
    Log::Error("No template at \"" + path + "\"");
    return nullptr;
  }
  return &it->second;
}

std::optional<fs::path> Resources::FindFile(const std::string& relative) const {
  std::error_code ec;
  if (fs::exists(root / relative, ec)) return root / relative;
  for (const auto& folder : extraRoots)
    if (fs::exists(folder / relative, ec)) return folder / relative;
  return std::nullopt;
}

TilePtr Resources::LoadTile(const std::string& name) const {
  auto it = tiles.find(name);
  return it == tiles.end() ? nullptr : it->second;
}

}  // namespace Platform
