#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace Platform {
class Canvas;
class RectTransform;
}  // namespace Platform

namespace UI::Map {

// Drifts the decorative shapes behind the level map: each circles its home, turns, rides the
// map's scroll at a fraction set by its depth, and comes back round when it leaves the area.
class MapBackgroundParallax : public Platform::Component {
 public:
  std::vector<Platform::RectTransform*> shapes;
  float speed = 1;  // the highest drift speed, 0.1 to 10
  Platform::RectTransform* content = nullptr;
  Platform::Canvas* canvasScaler = nullptr;
  // Above 0: the shapes are left out of the first frame and fade in over this long, one a frame
  // after it, so a start that paints every picture on one core shows the map sooner.
  float appearSeconds = 0;

  static constexpr float MinimumSpeed = 0.1f;
  static constexpr float MaximumSpeed = 10.0f;
  static constexpr float DriftRadius = 300.0f;

  const std::vector<float>& Speeds() const { return speeds; }
  const std::vector<Platform::Vector3>& StartPositions() const { return startPositions; }
  Platform::Vector2 ReferenceResolution() const { return refRes; }
  std::string Describe() const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  float ContentY() const;

  Platform::Vector2 refRes{0};
  std::vector<float> speeds;
  std::vector<Platform::Vector3> startPositions;
  std::vector<float> shownAlphas;  // each shape's alpha, while it waits to appear
  std::size_t appeared = 0;
  int updates = 0;
  void Appear();
};

}  // namespace UI::Map
