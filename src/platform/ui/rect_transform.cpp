#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace Platform {

Rect RectTransform::ParentRect() const {
  Transform* parent = GetTransform().Parent();
  if (!parent) return {{0, 0}, {0, 0}};
  GameObject& p = parent->GetGameObject();
  if (auto* canvas = p.GetComponent<Canvas>()) return {{0, 0}, canvas->referenceResolution};
  if (auto* rect = p.GetComponent<RectTransform>()) return rect->CanvasRect();
  return {{0, 0}, {0, 0}};
}

Rect RectTransform::CanvasRect() const {
  Rect parent = ParentRect();
  Vector2 size = parent.Size();
  Vector2 aMin = parent.min + anchorMin * size;
  Vector2 aMax = parent.min + anchorMax * size;
  Vector2 mySize = (aMax - aMin) + sizeDelta;
  Vector2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
  Vector2 lo = pivotAt - pivot * mySize;
  return {lo, lo + mySize};
}

Rect RectTransform::DrawnRect() const {
  Rect rect = CanvasRect();
  Vector2 scale(1);
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (t->GetGameObject().GetComponent<Canvas>()) break;
    scale *= Vector2(t->LocalScale());
  }
  if (scale == Vector2(1)) return rect;
  Vector2 pivotAt = rect.min + pivot * rect.Size();
  return {pivotAt + (rect.min - pivotAt) * scale, pivotAt + (rect.max - pivotAt) * scale};
}

}  // namespace Platform
