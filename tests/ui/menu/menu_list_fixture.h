#pragma once
// A scene holding one of the menu's lists under a 1080 x 1920 canvas, and helpers to read the
// pool of a recycled list.
#include <functional>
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

  Platform::LogCapture log;
  Platform::GameObject* panel = nullptr;
};

}  // namespace TestSupport
