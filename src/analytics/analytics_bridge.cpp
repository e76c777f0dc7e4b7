/*
 * Reports app activations and achieved levels to the engine's analytics SDK, and freezes game time
 * while the SDK hides the game. The first bridge to wake claims the static instance and survives
 * scene loads. It listens for pauses from Awake to OnDestroy, and for achieved levels while
 * enabled. With no SDK, nothing is reported.
 */
#include "analytics/analytics_bridge.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "progress/save_data.h"

namespace Misc {
using Platform::Log;

AnalyticsBridge* AnalyticsBridge::_instance = nullptr;

// One bridge per run: the app is activated once when the game starts, not at every scene load.
void AnalyticsBridge::Awake() {
  if (_instance && _instance != this) {
    // The first bridge survives scene loads; this copy came with a later scene.
    GetEngine().DestroyImmediate(GetGameObject());
    return;
  }
  _instance = this;
  GetEngine().DontDestroyOnLoad(GetGameObject());
  GetEngine().ApplicationPauseEvent().Add(this, &AnalyticsBridge::OnApplicationPause);
  Platform::AnalyticsSdk* sdk = GetEngine().Analytics();
  if (!sdk) {
    Log::Warning("No analytics SDK; the game goes on without analytics", &GetGameObject());
    return;
  }
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    return;
  }
  // The callbacks capture the engine, not this bridge, so an answer that comes after the bridge is
  // destroyed does not touch it. The engine itself must outlive them.
  Platform::Engine* engine = &GetEngine();
  sdk->Init([engine] { CompleteInit(*engine); }, [engine](bool shown) { ShowGame(*engine, shown); }, std::nullopt);
}

void AnalyticsBridge::OnDestroy() {
  // A copy that never became the instance must not clear the pointer to the first one, and it has
  // no pause subscription to remove.
  if (_instance != this) return;
  _instance = nullptr;
  GetEngine().ApplicationPauseEvent().Remove(this, &AnalyticsBridge::OnApplicationPause);
}

// Back from the background is a new activation of the app.
void AnalyticsBridge::OnApplicationPause(bool paused) {
  Platform::AnalyticsSdk* sdk = GetEngine().Analytics();
  // A return before initialization has finished is skipped here; CompleteInit makes the activation
  // once the SDK is ready.
  if (!paused && sdk && sdk->IsInitialized()) sdk->ActivateApp();
}

void AnalyticsBridge::OnEnable() { SaveData::LevelAchievedEvent.Add(this, &AnalyticsBridge::LogAchievedLevelEvent); }

void AnalyticsBridge::OnDisable() {
  SaveData::LevelAchievedEvent.Remove(this, &AnalyticsBridge::LogAchievedLevelEvent);
}

void AnalyticsBridge::InitCallback() { CompleteInit(GetEngine()); }

void AnalyticsBridge::OnGameVisibilityChanged(bool isGameShown) { ShowGame(GetEngine(), isGameShown); }

void AnalyticsBridge::CompleteInit(Platform::Engine& engine) {
  Platform::AnalyticsSdk* sdk = engine.Analytics();
  // The init callback carries no result, so the SDK's own state tells success from failure.
  if (sdk && sdk->IsInitialized())
    sdk->ActivateApp();
  else
    Log::Error("Failed to initialize the analytics SDK; the game goes on without it");
}

void AnalyticsBridge::ShowGame(Platform::Engine& engine, bool isGameShown) {
  // Showing the game sets the scale to 1, whatever it was before hiding.
  engine.GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void AnalyticsBridge::LogAchievedLevelEvent(std::string level) {
  Platform::AnalyticsSdk* sdk = GetEngine().Analytics();
  if (!sdk) return;
  sdk->LogAppEvent(LevelAchievedEventName, std::nullopt, {{LevelParameter, level}});
}

std::string AnalyticsBridge::Describe() const {
  Platform::AnalyticsSdk* sdk = GetEngine().Analytics();
  if (!sdk) return "no sdk";
  return sdk->IsInitialized() ? "sdk initialized" : "sdk not initialized";
}

}  // namespace Misc
