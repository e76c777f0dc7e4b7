#pragma once
#include <filesystem>
#include <string>

namespace App {

// The web download carries no sounds (the music alone would be 3.5 MB): they are synthesised
// in the browser into the in-memory file system, where the game finds them as
// Sounds/<name>.wav under the assets. False (with the reason) when a file could not be written.
//
// The short effects are made before the game starts. The music takes about a second to make
// in a browser, so it is made after the first frame is shown: nothing may load "music_loop"
// before then (the game finds no file and stays without music).
bool SynthesiseEffects(const std::filesystem::path& assetsDir, std::string& error);
bool SynthesiseMusic(const std::filesystem::path& assetsDir, std::string& error);

}  // namespace App
