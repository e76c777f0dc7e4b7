#include "platform/resources.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/text_pack.h"

namespace Platform {
namespace fs = std::filesystem;

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder, const std::string& extension) const {
  std::vector<TextAsset> assets;
  fs::path dir = root / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return LoadPack(folder, extension);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  for (const auto& file : files) {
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

std::vector<TextAsset> Resources::LoadPack(const std::string& folder, const std::string& extension) const {
  fs::path packFile = root / (folder + ".pack");
  std::error_code ec;
  if (!fs::is_regular_file(packFile, ec)) return {};
  std::string error;
  auto text = Files::ReadText(packFile, &error);
  if (!text) {
    Log::Error("Asset pack " + packFile.string() + " skipped: " + error);
    return {};
  }
  auto assets = TextPack::Parse(*text, packFile, root / folder, extension, error);
  if (!error.empty()) Log::Error("Asset pack " + error + "; the files after it are skipped");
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
