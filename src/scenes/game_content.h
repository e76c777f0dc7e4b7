#pragma once

namespace Platform {
class Engine;
}

namespace Scenes {

// Everything the scenes need from the assets: shapes, tiles, piece and ghost templates, sounds,
// and the scene builders. Returns false (after logging why) when the shapes cannot be loaded.
bool RegisterGameContent(Platform::Engine& engine);

}  // namespace Scenes
