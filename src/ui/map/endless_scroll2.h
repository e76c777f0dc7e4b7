#pragma once
#include "platform/component.h"
#include "platform/pointer_handlers.h"
#include "platform/template.h"

namespace Platform {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace Platform

namespace UI::Map {

// A numbered list on a fixed pool of grid items that recycles whole rows in either direction,
// moving padding between the top and the bottom of the grid, and keeps the scroll's momentum
// when a drag ends.
class EndlessScroll2 : public Platform::Component, public Platform::IEndDragHandler {
 public:
  static constexpr int TotalItemCount = 64;

  Platform::GridLayoutGroup* grid = nullptr;
  // The item's scene instance (hidden, then destroyed once the pool is built) and the builder
  // its copies are made from.
  Platform::GameObject* itemPrototype = nullptr;
  Platform::Template itemTemplate;

  float RowHeight() const { return rowHeight; }
  int Columns() const { return columns; }
  int CurrentRow() const { return currentRow; }
  int MinItemIndex() const { return minItemIndex; }
  int MaxItemIndex() const { return maxItemIndex; }
  Platform::ScrollRect* Scroll() const { return scrollRect; }
  Platform::RectTransform* Content() const { return contentRect; }

  // Told by the scroll view whenever the content has moved; the position is not used.
  void OnScroll(Platform::Vector2 position);
  void OnEndDrag(Platform::PointerEventData& data) override;
  std::string Describe() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckCurrentRow();
  void UpdateCurrentRow();
  void ShiftUp(int delta);
  void ShiftDown(int delta);
  // Labels an item; only numbers of the list are shown.
  static void ShowNumber(Platform::GameObject& item, int number);

  Platform::ScrollRect* scrollRect = nullptr;
  Platform::RectTransform* contentRect = nullptr;
  Platform::RectTransform* viewportRect = nullptr;
  float rowHeight = 0;
  int columns = 0;
  int deltaRow = 0;
  int currentRow = 0;
  int maxItemIndex = 0;
  int minItemIndex = 0;
};

}  // namespace UI::Map
