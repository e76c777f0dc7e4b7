#pragma once

namespace Platform {
class Scene;
}

namespace Scenes {

// The audio manager's object, placed in every scene; the first one lives on, later copies go.
void BuildAudioObjects(Platform::Scene& scene);

}  // namespace Scenes
