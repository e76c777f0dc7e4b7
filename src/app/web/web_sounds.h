#pragma once
#include <filesystem>
#include <string>

namespace App {

// The web download carries no sounds (the music alone would be 3.5 MB): they are synthesised
// in the browser. The short effects go into the in-memory file system before the game starts,
// where it finds them as Sounds/<name>.wav under the assets; false (with the reason) when a
// file could not be written.
bool SynthesiseEffects(const std::filesystem::path& assetsDir, std::string& error);

// The music takes about a second to make in a browser, too long to wait for before the first
// frame. Until it is made the game holds an empty clip in its place; making it fills that clip
// and restarts the scene's music.
void ReserveMusic();
void SynthesiseMusic();

}  // namespace App
