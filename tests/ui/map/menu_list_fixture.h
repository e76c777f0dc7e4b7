#pragma once
// A scene holding one of the menu's lists under a 1080 x 1920 canvas, and helpers to read the
// pool of a recycled list.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace TestSupport {

class MenuListTest : public UiTest {
 protected:
  void SetUp() override { engine.SetScreenSize(1080, 1920); }

  // Loads a scene of a canvas and what the builder puts under it.
  void LoadList(const std::function<Platform::GameObject&(Platform::GameObject&)>& build) {
    LoadScene([this, build](Platform::Scene& scene) {
      canvas = &scene.CreateObject("Canvas");
      canvas->AddComponent<Platform::Canvas>().referenceResolution = {1080, 1920};
      panel = &build(*canvas);
    });
  }

  // The labels of the grid's children in sibling order; hidden ones in brackets.
  static std::vector<std::string> Labels(const Platform::Transform& grid) {
    std::vector<std::string> labels;
    for (const Platform::Transform* child : grid.Children()) {
      const Platform::GameObject& item = child->GetGameObject();
      auto* text = item.GetComponentInChildren<Platform::Text>(true);
      std::string label = text ? text->GetText() : "?";
      labels.push_back(item.ActiveSelf() ? label : "[" + label + "]");
    }
    return labels;
  }
  // "[first..last]" style expectations: numbers from first to last, shown.
  static std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> labels;
    for (int n = first; n <= last; ++n) labels.push_back(std::to_string(n));
    return labels;
  }
  static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  static std::vector<std::string> Hidden(std::vector<std::string> labels) {
    for (auto& label : labels) label = "[" + label + "]";
    return labels;
  }
  // Where each shown label sits on the canvas, by its number.
  static std::vector<std::pair<std::string, Platform::Vector2>> Placements(const Platform::Transform& grid) {
    std::vector<std::pair<std::string, Platform::Vector2>> out;
    for (const Platform::Transform* child : grid.Children()) {
      const Platform::GameObject& item = child->GetGameObject();
      if (!item.ActiveSelf()) continue;
      auto* text = item.GetComponentInChildren<Platform::Text>(true);
      out.emplace_back(text->GetText(), item.GetComponent<Platform::RectTransform>()->CanvasRect().min);
    }
    return out;
  }

  // Puts a finger on the list and moves it just far enough to start a drag.
  void Grab() {
    Down({540, 1300});
    MoveBy({0, -20});
  }
  // Moves the held finger up (+) or down (-) by travel, 25 units a frame, and checks after every frame that the
  // shown items went exactly as far as the content and still fill the viewport.
  void DragChecking(Platform::ScrollRect& scroll, Platform::GridLayoutGroup& grid, float travel) {
    int steps = static_cast<int>(std::abs(travel) / 25);
    for (int i = 0; i < steps; ++i) {
      auto before = Placements(grid.GetTransform());
      float from = scroll.content->anchoredPosition.y;
      MoveBy({0, travel / static_cast<float>(steps)});
      ExpectItemsMoved(scroll, grid, before, scroll.content->anchoredPosition.y - from);
    }
  }
  // Holds the finger still until the throw has died away, lifts it and lets the list settle, checking that no
  // item moved.
  void ReleaseChecking(Platform::ScrollRect& scroll, Platform::GridLayoutGroup& grid) {
    for (int i = 0; i < 60; ++i) MoveBy({0, 0});
    auto before = Placements(grid.GetTransform());
    Up();
    Frames(30);
    ExpectItemsMoved(scroll, grid, before, 0);
  }
  void ExpectItemsMoved(Platform::ScrollRect& scroll, Platform::GridLayoutGroup& grid,
                        const std::vector<std::pair<std::string, Platform::Vector2>>& before, float shift) {
    grid.LayoutNow();
    auto placed = Placements(grid.GetTransform());
    std::map<std::string, Platform::Vector2> after(placed.begin(), placed.end());
    for (const auto& [label, at] : before)
      if (after.count(label)) {
        EXPECT_NEAR(after.at(label).y, at.y + shift, 0.01f) << "item " << label;
      }
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Platform::Transform* child : grid.GetTransform().Children()) {
      if (!child->GetGameObject().ActiveSelf()) continue;
      Platform::Rect cell = child->GetGameObject().GetComponent<Platform::RectTransform>()->CanvasRect();
      low = std::min(low, cell.min.y);
      high = std::max(high, cell.max.y);
    }
    Platform::Rect view = scroll.Viewport()->CanvasRect();
    EXPECT_LE(low, view.min.y) << "a gap at the bottom of the viewport";
    EXPECT_GE(high, view.max.y) << "a gap at the top of the viewport";
  }

  Platform::LogCapture log;
  Platform::GameObject* panel = nullptr;
};

}  // namespace TestSupport
