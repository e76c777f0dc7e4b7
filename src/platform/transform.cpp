/*
 * Keeps a tree of placements: local values are stored, and world values are worked out on demand
 * through the parents. A change marks the cached world matrices of the subtree as out of date, and
 * LocalToWorldMatrix rebuilds one when asked. World setters convert into the parent's space and
 * then use the local setters. SetParent relinks the tree and also brings the owner's active state
 * up to date.
 */
#include "platform/transform.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace Platform {

Matrix4 Transform::LocalMatrix() const {
  // Translation times rotation times scale, written out: the rotation's columns scaled.
  Matrix4 m(glm::mat3_cast(localRotation));
  m[0] *= localScale.x;
  m[1] *= localScale.y;
  m[2] *= localScale.z;
  m[3] = Vector4(localPosition, 1.0f);
  return m;
}

Matrix4 Transform::LocalToWorldMatrix() const {
  if (worldDirty) {
    // The parent's matrix is brought up to date first, so an up-to-date transform has up-to-date
    // ancestors; WorldMoved relies on this when it stops at one already marked.
    worldMatrix = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty = false;
  }
  return worldMatrix;
}

void Transform::WorldMoved() {
  if (worldDirty) return;
  worldDirty = true;
  for (Transform* child : children) child->WorldMoved();
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world); }

Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
  if (!parent) return localScale;
  // Multiplies axis by axis and ignores rotation: 3 under a parent of 2 gives 6, but the skew from
  // a turned, unevenly scaled parent is not shown.
  return parent->LossyScale() * localScale;
}

void Transform::DetachFromParent() {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent->ChildrenChanged();
  parent = nullptr;
  WorldMoved();
  owner.RefreshHierarchyActive();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  // World values and activity are read while the old parent is still linked, since they depend on
  // it.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = owner.ActiveInHierarchy();
  DetachFromParent();
  parent = newParent;
  if (parent) {
    if (parent->children.empty()) parent->children.reserve(SmallReserve);
    parent->children.push_back(this);
    parent->ChildrenChanged();
  }
  WorldMoved();
  owner.RefreshHierarchyActive();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1);
    // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3. An axis
    // where the parent has 0 gets 0, avoiding a division by zero.
    SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
  }
  owner.OnParentChanged();
  // Moving under an inactive parent, or out from under one, is a change of activity like SetActive.
  bool nowActive = owner.ActiveInHierarchy();
  if (wasActive != nowActive && !owner.GetEngine().Building()) owner.PropagateActivation(nowActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent) return owner.RootIndex();
  auto& siblings = parent->children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts places in the list without this child: with A, B, C, moving A to 1 gives B,
  // A, C. Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  parent->ChildrenChanged();
}

void Transform::SetAsLastSibling() {
  if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at itself, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(const std::string& childName) const {
  // Looks at direct children only; among equal names the first in sibling order wins.
  for (Transform* child : children)
    if (child->owner.Name() == childName) return child;
  return nullptr;
}

}  // namespace Platform
