#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/data/level.h"

namespace LevelTool {

// The level files (*.json) of a folder in play order, that is file-name order. Throws
// std::runtime_error for a folder that is missing or has none.
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder);

std::optional<std::string> ReadText(const std::filesystem::path& file);

// Throws std::runtime_error naming the file and what is wrong with it.
Gameplay::Data::LevelPtr ReadLevel(const std::filesystem::path& file);

}  // namespace LevelTool
