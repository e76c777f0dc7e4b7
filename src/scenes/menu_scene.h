#pragma once

namespace Platform {
class Scene;
}
namespace Generator {
class ShapeCatalogue;
}

namespace Scenes {

// Builds "Menu": the level map over its drifting shapes, the play button naming the next level,
// the language buttons, the doors to the level list and the two numbered lists, and the blind.
void BuildMenuScene(Platform::Scene& scene, const Generator::ShapeCatalogue& shapes);

}  // namespace Scenes
