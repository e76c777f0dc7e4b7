#pragma once
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

class Canvas;

// A scroll view: a content box dragged inside a viewport box, with inertia that decelerates,
// elastic (or clamped) bounds, and listeners told once per frame when the content has moved.
// Times are unscaled, so a list still scrolls while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: the scroll view's own box
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the content takes to spring back inside the bounds
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of velocity left after one second
  // Raised in LateUpdate of a frame in which the content moved or either box changed; the
  // argument is the normalized position.
  Event<Vector2> onValueChanged;

  Vector2 Velocity() const { return velocity; }
  void SetVelocity(Vector2 value) { velocity = value; }
  void StopMovement() { velocity = Vector2(0); }
  bool IsDragging() const { return dragging; }
  RectTransform* Viewport() const;

  // 0 at the content's left / bottom end, 1 at its right / top end (as seen in the viewport).
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  // Moves the content, on the axes that scroll only.
  void SetContentAnchoredPosition(Vector2 position);
  // How far the content must move to lie within the bounds after moving by delta.
  Vector2 CalculateOffset(Vector2 delta) const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  std::string Describe() const override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min{0}, max{0};
    bool operator==(const Bounds&) const = default;
    Vector2 Size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 CanvasPoint(Vector2 screen) const;
  void Settle(float deltaTime);
  static float RubberDelta(float overStretching, float viewSize);

  Vector2 velocity{0};
  bool dragging = false;
  Vector2 pointerStart{0};
  Vector2 contentStart{0};
  bool hasPrevious = false;
  Vector2 previousPosition{0};
  Bounds previousView, previousContent;
};

}  // namespace Platform
