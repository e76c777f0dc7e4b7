/*
 * Hooks analytics up in two independent steps: one puts an SDK on the engine, the other puts the
 * bridge component into a scene.
 */
#include "scenes/analytics_objects.h"

#include <memory>

#include "analytics/analytics_bridge.h"
#include "analytics/local_analytics_sdk.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace Scenes {

void InstallAnalytics(Platform::Engine& engine) {
  // An SDK set earlier is kept, so repeated calls change nothing.
  if (!engine.Analytics()) engine.SetAnalytics(std::make_unique<Misc::LocalAnalyticsSdk>(engine.DataDir()));
}

Platform::GameObject& AddAnalyticsObject(Platform::Scene& scene) {
  Platform::GameObject& object = scene.CreateObject("Analytics");
  object.AddComponent<Misc::AnalyticsBridge>();
  return object;
}

}  // namespace Scenes
