#pragma once
#include <filesystem>

namespace App {

// The assets of an installed game: beside the executable's folder, at the path the build
// gives (bin/tessel finds share/tessel). Empty when the program runs from its build folder.
std::filesystem::path InstalledAssetsFolder(const char* argv0);

}  // namespace App
