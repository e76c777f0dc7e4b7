/*
 * Finds world bounds by carrying each box's corners out to the world, and tests a point by
 * bringing it into the local frame, where the boxes stay axis-aligned.
 */
#include "platform/composite_collider_2d.h"

#include "platform/game_object.h"

namespace Platform {

Bounds CompositeCollider2D::WorldBounds() const {
  const Transform& t = GetTransform();
  Vector3 origin = t.Position();
  if (boxes.empty()) return {origin, origin};
  Matrix4 m = t.LocalToWorldMatrix();
  Bounds b{Vector3(1e30f), Vector3(-1e30f)};
  for (const Box& box : boxes) {
    Vector2 h = box.size * 0.5f;
    // Rotation makes all four corners count: a unit box turned 45 degrees reaches about 0.71 each
    // way, not 0.5.
    for (Vector2 corner : {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), Vector2(-h.x, h.y), Vector2(h.x, h.y)}) {
      Vector3 w = Vector3(m * Vector4(box.center + corner, 0, 1));
      b.Encapsulate(w);
    }
  }
  b.min.z = b.max.z = origin.z;
  return b;
}

bool CompositeCollider2D::OverlapPoint(Vector2 world) const {
  Vector3 local = GetTransform().InverseTransformPoint(Vector3(world, 0));
  for (const Box& box : boxes) {
    Vector2 d = glm::abs(Vector2(local) - box.center);
    if (d.x <= box.size.x * 0.5f && d.y <= box.size.y * 0.5f) return true;
  }
  return false;
}

}  // namespace Platform
