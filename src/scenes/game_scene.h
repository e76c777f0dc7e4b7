#pragma once

namespace Platform {
class Scene;
}

namespace Scenes {

// Builds "Game": camera, board (grid, tiles, highlight, ghosts), tray, hints and audio.
void BuildGameScene(Platform::Scene& scene);

}  // namespace Scenes
