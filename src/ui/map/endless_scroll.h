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

// A long numbered list shown with a small pool of items on a grid: when the content has
// scrolled by whole rows, items leave one end of the grid and come back at the other with new
// numbers, and the grid's padding and the content's height change so the others stay put.
class EndlessScroll : public Platform::Component,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler,
                      public Platform::IPointerClickHandler {
 public:
  static constexpr int TotalItemCount = 235;

  // The item's scene instance (hidden, then destroyed once the pool is built) and the builder
  // its copies are made from.
  Platform::RectTransform* itemPrototypeTransform = nullptr;
  Platform::Template itemTemplate;
  Platform::RectTransform* viewportRect = nullptr;
  Platform::GridLayoutGroup* grid = nullptr;

  int RowHeight() const;
  int ItemCount() const { return itemCount; }
  int CurrentRow() const { return currentRow; }
  int LastAdded() const { return lastAdded; }
  Platform::ScrollRect* Scroll() const { return scrollRect; }
  Platform::RectTransform* Content() const { return contentRect; }

  // Told by the scroll view whenever the content has moved; the position is not used.
  void OnScroll(Platform::Vector2 position);
  // Moves delta rows of items from one end of the grid to the other (a positive delta takes the
  // first rows to the end with the next numbers), keeping the scroll's momentum.
  void Permutate(int delta);
  void UpdateCurrentRow();

  void OnBeginDrag(Platform::PointerEventData& data) override;
  void OnDrag(Platform::PointerEventData&) override {}
  void OnEndDrag(Platform::PointerEventData& data) override;
  void OnPointerClick(Platform::PointerEventData&) override {}
  std::string Describe() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Sequence OnSeedData();
  // Labels an item; only numbers of the list are shown.
  static void ShowNumber(Platform::GameObject& item, int number);

  Platform::ScrollRect* scrollRect = nullptr;
  Platform::RectTransform* contentRect = nullptr;
  int itemCount = 0;
  int currentRow = 0;
  int lastAdded = 0;
  bool heldAtAnEnd = false;  // scrolled past the list's first or last row: the pool waits there
};

}  // namespace UI::Map
