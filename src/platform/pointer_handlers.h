#pragma once
#include "platform/math.h"

namespace Platform {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0};  // screen pixels, from the bottom-left corner
  Vector2 pressPosition{0};
  Vector2 delta{0};
  bool dragging = false;
  GameObject* pressed = nullptr;  // the object that took the press
};

// Interfaces a component implements to receive pointer events. The event system looks for the
// nearest object, from the hit one up through its ancestors, with an enabled handler of the kind,
// and tells every enabled handler of that kind on that object, in component order.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Told at the press, before any drag begins (a scroll view stops its inertia there).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace Platform
