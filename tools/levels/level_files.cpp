/*
 * Lists a folder's level files and reads them, for the commands that work on whole packs. ReadText
 * reports failure as an empty optional so a caller can carry on, while ReadLevel builds on it and
 * throws with the file named.
 */
#include "level_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace LevelTool {
namespace fs = std::filesystem;

std::vector<fs::path> LevelFiles(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw std::runtime_error(folder.string() + ": not a folder");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Names compare as text, so level_10 sorts before level_9; numbers need leading zeros to play in
  // order. The sort is needed because a directory is listed in no fixed order.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  if (files.empty()) throw std::runtime_error(folder.string() + ": no level files (*.json)");
  return files;
}

std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream.rdbuf();
  // Tests for a read error only, so an empty file gives an empty string and not nullopt.
  if (stream.bad()) return std::nullopt;
  return text.str();
}

Gameplay::Data::LevelPtr ReadLevel(const fs::path& file) {
  const auto text = ReadText(file);
  if (!text) throw std::runtime_error(file.string() + ": cannot read the file");
  std::string error;
  // The file name without its extension becomes the level's name.
  auto level = Gameplay::Data::Level::Parse(file.stem().string(), *text, file.string(), &error);
  if (!level) throw std::runtime_error(error);
  return level;
}

}  // namespace LevelTool
