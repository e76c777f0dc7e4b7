#pragma once
// An interface on a 1080 x 1920 screen with a canvas of the same reference size, so screen pixels
// and canvas units are the same; helpers to make boxes and to press and drag in those units.
#include <string>

#include "platform/backends/headless/headless_runner.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/platform_fixtures.h"

namespace TestSupport {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.SetScreenSize(1080, 1920);
    canvas = &engine.ActiveScene().CreateObject("Canvas");
    canvas->AddComponent<Platform::Canvas>().referenceResolution = {1080, 1920};
  }

  // A box under the parent (the canvas when null).
  Platform::RectTransform& Box(const std::string& name, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                               Platform::Vector2 pivot, Platform::Vector2 position, Platform::Vector2 size,
                               Platform::GameObject* parent = nullptr) {
    Platform::GameObject& object = engine.ActiveScene().CreateObject(name, &(parent ? parent : canvas)->GetTransform());
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
  }
  // A box the pointer hits.
  Platform::RectTransform& Hittable(const std::string& name, Platform::Vector2 position, Platform::Vector2 size,
                                    Platform::GameObject* parent = nullptr) {
    auto& rect = Box(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
    rect.GetGameObject().AddComponent<Platform::Image>(nullptr, Platform::Color{});
    return rect;
  }

  void Down(Platform::Vector2 at) {
    finger = at;
    runner.PointerDown(at);
    runner.Step();
  }
  // Moves the finger in the given number of equal steps, one frame each.
  void MoveBy(Platform::Vector2 travel, int steps = 1) {
    Platform::Vector2 from = finger;
    for (int i = 1; i <= steps; ++i) {
      finger = from + travel * (static_cast<float>(i) / steps);
      runner.PointerMove(finger);
      runner.Step();
    }
  }
  void Up() {
    runner.PointerUp(finger);
    runner.Step();
  }

  Platform::GameObject* canvas = nullptr;
  Platform::Backends::HeadlessRunner runner{engine};
  Platform::Vector2 finger{0};
};

}  // namespace TestSupport
