#pragma once

namespace Platform {

// Frame clock. Scaled values stand still at time scale 0; one frame counts for at most 1/3 s.
class Time {
 public:
  static constexpr double MaximumDeltaTime = 1.0 / 3.0;

  float DeltaTime() const { return static_cast<float>(deltaTime); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime); }
  double TimeSinceStart() const { return time; }
  double UnscaledTime() const { return unscaledTime; }
  double RealtimeSinceStartup() const { return realtime; }
  long FrameCount() const { return frameCount; }
  float TimeScale() const { return timeScale; }
  void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }

  // Called by the engine at the start of each frame with the real time that passed.
  void Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    realtime += realSeconds;
    unscaledDeltaTime = realSeconds > MaximumDeltaTime ? MaximumDeltaTime : realSeconds;
    unscaledTime += unscaledDeltaTime;
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    ++frameCount;
  }

 private:
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  long frameCount = 0;
  float timeScale = 1;
};

}  // namespace Platform
