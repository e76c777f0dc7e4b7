/*
 * Scrolls a content box inside a view box by changing the content's anchoredPosition. Drag
 * callbacks place it from the pointer's travel since the drag began, and LateUpdate then lets
 * Settle apply spring or inertia while no drag is on. CalculateOffset is the shared correction
 * that brings the content back inside the view for drags, springs and clamping. LateUpdate keeps
 * the last reported position and boxes, which give both the drag's speed and the test for raising
 * onValueChanged.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text_out.h"
#include "platform/ui/canvas.h"

namespace Platform {

namespace {

// A critically damped spring toward the target, as the elastic bounds need it.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
  // The floor keeps omega finite when the caller asks for a smoothing time of zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // overshot: land on the target
    output = target;
    currentVelocity = 0;
  }
  return output;
}

// The search starts at the object itself, so the nearest canvas wins; null when there is none up
// to the root.
Canvas* CanvasAbove(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  return viewport ? viewport : GetGameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = Viewport();
  if (!view) return {};
  Rect r = view->CanvasRect();
  return {r.min, r.max};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  if (!content) return {};
  Rect r = content->CanvasRect();
  Vector2 size = r.Size();
  Vector2 centre = r.Center();
  // A content smaller than the viewport counts as the viewport's size, placed by its pivot.
  Vector2 excess = ViewBounds().Size() - size;
  // The box grows away from the pivot. With a view 300 high, a content 100 high and pivot y 1, the
  // excess is 200, the centre drops by 100 and the height becomes 300, so the top edge stays where
  // it was.
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] <= 0) continue;
    centre[axis] -= excess[axis] * (content->pivot[axis] - 0.5f);
    size[axis] = ViewBounds().Size()[axis];
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// Because ContentBounds is at least as large as the view, a gap can open at one end of an axis but
// not at both. With a view from 0 to 300 and a content from 20 to 520, minOffset is -20 and the
// content must move 20 left. The 0.001 margin stops rounding error from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds view = ViewBounds();
  Bounds box = ContentBounds();
  box.min += delta;
  box.max += delta;
  if (horizontal) {
    float minOffset = view.min.x - box.min.x;
    float maxOffset = view.max.x - box.max.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = view.min.y - box.min.y;
    float maxOffset = view.max.y - box.max.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Gives the part of an overshoot that stays visible, with its sign; it approaches viewSize but
// does not reach it. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

Vector2 ScrollRect::NormalizedPosition() const {
  Bounds view = ViewBounds();
  Bounds box = ContentBounds();
  Vector2 result(0);
  for (int axis = 0; axis < 2; ++axis) {
    // With a view from 0 to 300 and a content from -50 to 450, 200 units are hidden and 50 of them
    // lie before the view, giving 0.25. With nothing hidden the division is skipped and the answer
    // is 0 or 1.
    float hidden = box.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.001f)
      result[axis] = view.min[axis] > box.min[axis] + 0.001f ? 1.0f : 0.0f;
    else
      result[axis] = (view.min[axis] - box.min[axis]) / hidden;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  if (!content) return;
  Bounds view = ViewBounds();
  Bounds box = ContentBounds();
  Vector2 position = content->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = box.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: finds where the content's low edge belongs and shifts the
    // position by the difference. The value is not clamped, so one outside 0 to 1 puts the content
    // past an end.
    float wantedMin = view.min[axis] - value[axis] * hidden;
    position[axis] += wantedMin - box.min[axis];
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!content) return;
  if (!horizontal) position.x = content->anchoredPosition.x;
  if (!vertical) position.y = content->anchoredPosition.y;
  content->anchoredPosition = position;
}

// Pointer positions must be in canvas units before they are mixed with anchoredPosition; without a
// canvas the screen point is used unchanged.
Vector2 ScrollRect::CanvasPoint(Vector2 screen) const {
  Canvas* canvas = CanvasAbove(GetGameObject());
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity = Vector2(0);  // a finger on a moving list stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  // OnDrag measures from this pair, not from the last event, so the rubber-band reduction is not
  // applied again on top of itself.
  pointerStart = CanvasPoint(data.position);
  contentStart = content->anchoredPosition;
  dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging || !IsActiveAndEnabled() || !content) return;
  Vector2 position = contentStart + (CanvasPoint(data.position) - pointerStart);
  // ContentBounds reads the content where it is now, so the delta is the step from there to the
  // wanted position. Adding the offset puts the content on the bound; the elastic case then lets
  // part of the overshoot back out.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Past the bounds the content follows the finger less and less.
    Vector2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnDisable() {
  dragging = false;
  velocity = Vector2(0);
}

// Relies on LateUpdate having checked content. A drag owns the position, so nothing is settled
// until it ends.
void ScrollRect::Settle(float deltaTime) {
  Vector2 offset = CalculateOffset(Vector2(0));
  if (dragging || (offset == Vector2(0) && velocity == Vector2(0))) return;
  Vector2 position = content->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    // Outside the bounds the spring takes over from inertia on that axis, starting from the
    // velocity it already has.
    if (movementType == MovementType::Elastic && offset[axis] != 0) {
      float speed = velocity[axis];
      position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
      if (std::abs(speed) < 1) speed = 0;
      velocity[axis] = speed;
    } else if (inertia) {
      // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 falls to
      // 135 after one second however that second is divided.
      velocity[axis] *= std::pow(decelerationRate, deltaTime);
      if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
      position[axis] += velocity[axis] * deltaTime;
    } else {
      velocity[axis] = 0;
    }
  }
  // Measured again after the inertia step, which may have carried the content past a bound.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
  // The first frame sets the baseline, so the starting position is not itself reported as a move.
  if (!hasPrevious) {
    previousPosition = content->anchoredPosition;
    previousView = ViewBounds();
    previousContent = ContentBounds();
    hasPrevious = true;
  }
  // A zero step would divide by zero in the drag speed below.
  if (deltaTime > 0) {
    Settle(deltaTime);
    if (dragging && inertia) {
      // The drag's own speed, smoothed, becomes the throw's velocity when the finger lifts.
      Vector2 dragVelocity = (content->anchoredPosition - previousPosition) / deltaTime;
      // A frame of 0.02 s blends in a fifth of the new speed; from 0.1 s up the new speed replaces
      // the old one.
      velocity = glm::mix(velocity, dragVelocity, std::min(1.0f, deltaTime * 10));
    }
  }
  if (ViewBounds() != previousView || ContentBounds() != previousContent ||
      content->anchoredPosition != previousPosition) {
    onValueChanged.Raise(NormalizedPosition());
    // Taken after the listeners: what they change in reply does not count as a new move.
    previousPosition = content->anchoredPosition;
    previousView = ViewBounds();
    previousContent = ContentBounds();
  }
}

std::string ScrollRect::Describe() const {
  StringTextOut out;
  if (content) out << "content=(" << content->anchoredPosition.x << ", " << content->anchoredPosition.y << ") ";
  out << "velocity=(" << velocity.x << ", " << velocity.y << ")";
  if (dragging) out << " dragging";
  return out.Text();
}

}  // namespace Platform
