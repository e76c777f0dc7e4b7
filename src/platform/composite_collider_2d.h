#pragma once
#include <vector>

#include "platform/bounds.h"
#include "platform/component.h"

namespace Platform {

// A 2D collider made of boxes in its object's local frame (for a piece: one unit box per cell),
// so a hit test is exact to the cells and not to the bounding box.
class CompositeCollider2D : public Component {
 public:
  struct Box {
    Vector2 center;
    Vector2 size;
  };
  void AddBox(Vector2 center, Vector2 size) { boxes.push_back({center, size}); }
  void ClearBoxes() { boxes.clear(); }
  const std::vector<Box>& Boxes() const { return boxes; }

  // World-space bounds of all boxes; zero-size at the object's position when there are none.
  Bounds WorldBounds() const;
  bool OverlapPoint(Vector2 world) const;

 private:
  std::vector<Box> boxes;
};

}  // namespace Platform
