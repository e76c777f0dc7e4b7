#pragma once
#include <array>
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

struct Rect {
  Vector2 min{0};
  Vector2 max{0};
  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The layout box of an interface object, in canvas units, relative to its parent's box:
// anchors are fractions of the parent's box, the pivot a fraction of its own.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0};
  Vector2 sizeDelta{100, 100};

  // Sets both anchors to one point of the parent (a fixed-size box placed from that point).
  void AnchorAt(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }
  // Stretches over the parent's box less the insets (left, bottom, right, top).
  void Stretch(Vector4 insets = Vector4(0)) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f};
    sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
  }

  // The anchored position with the depth of the object's local position as z.
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 position);
  // Takes another box's anchors, pivot, position, size and its object's local rotation and
  // scale: a copy made from a template lands where the template's scene instance stands.
  void CopyPlacementFrom(const RectTransform& other);

  // The box in canvas units, before the object's own scale.
  Rect CanvasRect() const;
  // The box as drawn: scaled about the pivot by the transforms' scales up to the canvas.
  Rect DrawnRect() const;
  Rect ParentRect() const;
  // The corners of a drawn box (bottom-left, bottom-right, top-right, top-left), turned about
  // this box's drawn pivot by the rotations of the transforms up to the canvas.
  std::array<Vector2, 4> DrawnCorners(Rect box) const;
  std::array<Vector2, 4> DrawnCorners() const { return DrawnCorners(DrawnRect()); }
  Vector2 Size() const { return CanvasRect().Size(); }

  // While one lives nothing may move: a canvas drawing or answering the pointer. Each box is
  // then worked out once, not again for every box below it.
  class FrozenLayout {
   public:
    FrozenLayout();
    ~FrozenLayout();
    FrozenLayout(const FrozenLayout&) = delete;
    FrozenLayout& operator=(const FrozenLayout&) = delete;

   private:
    std::uint64_t previous;
  };

 private:
  // The scales and the turn (degrees) of the transforms from this one up to the canvas.
  struct Chain {
    Vector2 scale{1};
    float degrees = 0;
  };
  Chain DrawnChain() const;

  mutable std::uint64_t frozenStamp = 0;  // the frozen layout canvasRect was worked out in
  mutable Rect canvasRect;
  mutable std::uint64_t chainStamp = 0;  // and the one chain was
  mutable Chain chain;
};

}  // namespace Platform
