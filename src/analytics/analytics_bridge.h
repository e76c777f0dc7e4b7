#pragma once
#include <string>

#include "platform/component.h"

namespace Misc {

// Starts the analytics SDK, reports the app's activation (when the game starts and when it comes
// back from the background), pauses the game while the SDK covers it, and reports each level
// newly reached as the SDK's standard achieved-level event. The first bridge survives scene
// loads; a copy that comes with a later scene removes itself.
class AnalyticsBridge : public Platform::Component {
 public:
  static constexpr const char* LevelAchievedEventName = "fb_mobile_level_achieved";
  static constexpr const char* LevelParameter = "fb_level";

  void InitCallback();
  void OnGameVisibilityChanged(bool isGameShown);
  // level: the number, counted from 1, of the level now reached.
  void LogAchievedLevelEvent(std::string level);
  void OnApplicationPause(bool paused);
  std::string Describe() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static AnalyticsBridge* _instance;
  // The SDK keeps its callbacks past this scene, so they reach the engine, never this object.
  static void CompleteInit(Platform::Engine& engine);
  static void ShowGame(Platform::Engine& engine, bool isGameShown);
};

}  // namespace Misc
