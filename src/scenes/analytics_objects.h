#pragma once

namespace Platform {
class Engine;
class GameObject;
class Scene;
}  // namespace Platform

namespace Scenes {

// Gives the engine the game's own analytics SDK unless it already has one.
void InstallAnalytics(Platform::Engine& engine);

// The scene's analytics bridge, on an object of its own.
Platform::GameObject& AddAnalyticsObject(Platform::Scene& scene);

}  // namespace Scenes
