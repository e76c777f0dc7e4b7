#pragma once

namespace Platform {
class Scene;
}
namespace Gameplay {
class HintManager;
class MoveHistory;
}  // namespace Gameplay

namespace Scenes {

// The game scene's interface: the top bar (settings, menu, level number, star shelf, hint,
// reset, undo), the settings panel, the win stars and the background picture.
void BuildGameInterface(Platform::Scene& scene, Gameplay::HintManager& hints, Gameplay::MoveHistory& history);

}  // namespace Scenes
