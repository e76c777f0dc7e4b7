#pragma once

namespace Platform {
class Scene;
}
namespace UI::General {
class SceneTransitionScreen;
}

namespace Scenes {

// The blind over everything that fades scene changes: a canvas of its own above every other
// one, opaque when the scene is built so the first frame is covered too.
UI::General::SceneTransitionScreen& BuildTransitionBlind(Platform::Scene& scene, float fadeInSeconds,
                                                         float fadeOutSeconds);

}  // namespace Scenes
