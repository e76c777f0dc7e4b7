#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object_arena.h"

namespace Platform {

class GameObject;

// Position, rotation and scale relative to a parent; owns the order of its children.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner; }

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 p) {
    localPosition = p;
    Moved();
  }
  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quaternion q) {
    localRotation = q;
    Moved();
  }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 s) {
    localScale = s;
    Moved();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 LossyScale() const;
  // Turns about the local z axis (into the screen), positive counter-clockwise on screen.
  void RotateZ(float degrees) { SetLocalRotation(localRotation * Math::AngleAxisZ(degrees)); }

  Matrix4 LocalMatrix() const;
  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* Parent() const { return parent; }
  // With worldPositionStays the object keeps its world placement; otherwise its local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const { return children.at(index); }
  const ArenaVector<Transform*>& Children() const { return children; }
  // Changes whenever a child comes, goes, moves among its siblings, is shown or hidden, or gains a
  // component: a layout of the children that saw the same number needs no redoing.
  std::uint64_t ChildrenVersion() const { return childrenVersion; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform* Find(const std::string& childName) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // The local values changed, or the parent: this subtree's matrices are worked out again when
  // next asked. A subtree whose root is out of date is out of date throughout, so the walk stops there.
  void Moved() { WorldMoved(); }
  void WorldMoved();
  void ChildrenChanged() { ++childrenVersion; }
  // Room for a few made at once: most lists here stay that short, and growing one by one from
  // none reallocates twice on the way to four.
  static constexpr std::size_t SmallReserve = 4;

  // The links first: walks over a hierarchy read them and little else.
  GameObject& owner;
  Transform* parent = nullptr;
  ArenaVector<Transform*> children;
  std::uint64_t childrenVersion = 0;
  Vector3 localPosition{0};
  Quaternion localRotation = Math::Identity();
  Vector3 localScale{1};
  // Only the world matrix is kept: the local one is cheap to make again from the values above,
  // and is needed only when the world matrix is.
  mutable Matrix4 worldMatrix{1.0f};
  mutable bool worldDirty = true;
};

// A transform's children as they were at one moment, for a walk whose steps may move them. Most
// objects have a few, held without an allocation.
class ChildrenSnapshot {
 public:
  explicit ChildrenSnapshot(const Transform& transform) : count(transform.Children().size()) {
    const auto& children = transform.Children();
    if (count <= Few)
      std::copy(children.begin(), children.end(), few.begin());
    else
      many.assign(children.begin(), children.end());
  }
  Transform* const* begin() const { return count <= Few ? few.data() : many.data(); }
  Transform* const* end() const { return begin() + count; }

 private:
  static constexpr std::size_t Few = 6;
  std::size_t count;
  std::array<Transform*, Few> few{};
  std::vector<Transform*> many;
};

}  // namespace Platform
