/*
 * Works out a box on its canvas from its anchors, pivot and size delta, asking parent after parent
 * up to the canvas. CanvasRect leaves transforms out; DrawnRect adds their scale and DrawnCorners
 * their turn, both about the pivot. Within a FrozenLayout scope a box keeps its results under the
 * scope's stamp, so changes to placement made during the scope may go unseen.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {
// The frozen layout in force (0: none) and the last one handed out.
thread_local std::uint64_t frozenNow = 0;
thread_local std::uint64_t frozenLast = 0;
}  // namespace

// Stamps only count up, so results kept under an earlier scope do not match a new one. The
// destructor restores the outer scope's stamp, so scopes must end in reverse order.
RectTransform::FrozenLayout::FrozenLayout() : previous(frozenNow) { frozenNow = ++frozenLast; }

RectTransform::FrozenLayout::~FrozenLayout() { frozenNow = previous; }

Rect RectTransform::ParentRect() const {
  Transform* parent = GetTransform().Parent();
  if (!parent) return {{0, 0}, {0, 0}};
  GameObject& p = parent->GetGameObject();
  // The canvas is asked first: its reference box is the root even if the object also has a
  // RectTransform.
  if (auto* canvas = p.GetComponent<Canvas>()) return {{0, 0}, canvas->referenceResolution};
  if (auto* rect = p.GetComponent<RectTransform>()) return rect->CanvasRect();
  return {{0, 0}, {0, 0}};
}

Rect RectTransform::CanvasRect() const {
  if (frozenNow != 0 && frozenStamp == frozenNow) return canvasRect;
  Rect parent = ParentRect();
  Vector2 size = parent.Size();
  Vector2 aMin = parent.min + anchorMin * size;
  Vector2 aMax = parent.min + anchorMax * size;
  // In a parent 1000 wide, anchors 0 and 1 with a delta of -100 give 900; with a centred pivot and
  // no offset the box runs from 50 to 950.
  Vector2 mySize = (aMax - aMin) + sizeDelta;
  Vector2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
  Vector2 lo = pivotAt - pivot * mySize;
  Rect rect{lo, lo + mySize};
  if (frozenNow != 0) {
    frozenStamp = frozenNow;
    canvasRect = rect;
  }
  return rect;
}

RectTransform::Chain RectTransform::DrawnChain() const {
  if (frozenNow != 0 && chainStamp == frozenNow) return chain;
  Chain c;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    const GameObject& object = t->GetGameObject();
    if (object.GetComponent<Canvas>()) break;
    // While frozen, a parent box's chain is worked out once for all its children.
    if (const RectTransform* rect =
            t != &GetTransform() && frozenNow != 0 ? object.GetComponent<RectTransform>() : nullptr) {
      // This already covers the parent and all above it, hence the break.
      Chain above = rect->DrawnChain();
      c.scale *= above.scale;
      c.degrees += above.degrees;
      break;
    }
    c.scale *= Vector2(t->LocalScale());
    Quaternion q = t->LocalRotation();
    if (q != Math::Identity()) c.degrees += Math::ZAngleDegrees(q);  // no turn adds exactly nothing
  }
  if (frozenNow != 0) {
    chainStamp = frozenNow;
    chain = c;
  }
  return c;
}

Rect RectTransform::DrawnRect() const {
  Rect rect = CanvasRect();
  Vector2 scale = DrawnChain().scale;
  if (scale == Vector2(1)) return rect;
  // The pivot stays put: a box from 0 to 100 with a centred pivot, scaled by 0.94, runs from 3 to
  // 97.
  Vector2 pivotAt = rect.min + pivot * rect.Size();
  return {pivotAt + (rect.min - pivotAt) * scale, pivotAt + (rect.max - pivotAt) * scale};
}

Vector3 RectTransform::AnchoredPosition3D() const { return {anchoredPosition, GetTransform().LocalPosition().z}; }

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  anchoredPosition = Vector2(position);
  Vector3 local = GetTransform().LocalPosition();
  local.z = position.z;
  GetTransform().SetLocalPosition(local);
}

// The parent is not copied, so under a different one the same values can give another box.
void RectTransform::CopyPlacementFrom(const RectTransform& other) {
  anchorMin = other.anchorMin;
  anchorMax = other.anchorMax;
  pivot = other.pivot;
  anchoredPosition = other.anchoredPosition;
  sizeDelta = other.sizeDelta;
  Transform& mine = GetTransform();
  const Transform& theirs = other.GetTransform();
  mine.SetLocalPosition(theirs.LocalPosition());
  mine.SetLocalRotation(theirs.LocalRotation());
  mine.SetLocalScale(theirs.LocalScale());
}

std::array<Vector2, 4> RectTransform::DrawnCorners(Rect box) const {
  std::array<Vector2, 4> corners{box.min, Vector2(box.max.x, box.min.y), box.max, Vector2(box.min.x, box.max.y)};
  float degrees = DrawnChain().degrees;
  if (std::abs(degrees) < 1e-4f) return corners;
  float radians = glm::radians(degrees);
  float c = std::cos(radians), s = std::sin(radians);
  Rect drawn = DrawnRect();
  // The pivot is that of the whole box even when only a part is passed in, so parts turn together.
  Vector2 pivotAt = drawn.min + pivot * drawn.Size();
  for (Vector2& corner : corners) {
    Vector2 d = corner - pivotAt;
    corner = pivotAt + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
  }
  return corners;
}

}  // namespace Platform
