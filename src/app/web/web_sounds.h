#pragma once
#include <filesystem>

namespace App {

// The web download carries no sounds: they are synthesised at start into the in-memory file
// system, where the game finds them as Sounds/<name>.wav under the assets.
// False (with the reason) when a file could not be written.
bool SynthesiseSounds(const std::filesystem::path& assetsDir, std::string& error);

}  // namespace App
