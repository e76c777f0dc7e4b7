/*
 * Maps between screen pixels and world units for an orthographic view, and finds the main camera.
 * Both point conversions take their scale from ViewHalfExtents, so they stay inverses while the
 * window has a size. Main() keeps its answer until the engine's structure version moves.
 */
#include "platform/camera.h"

#include "platform/engine.h"

namespace Platform {

void Camera::SetMain(bool value) {
  if (isMain == value) return;
  isMain = value;
  // Main() would otherwise go on returning its remembered camera.
  if (Attached()) GetEngine().NoteStructureChange();
}

float Camera::Aspect() const {
  const Engine& engine = GetEngine();
  return engine.ScreenHeight() > 0 ? static_cast<float>(engine.ScreenWidth()) / engine.ScreenHeight() : 1.0f;
}

Vector2 Camera::ViewHalfExtents() const {
  float aspect = Aspect();
  if (aspect >= ReferenceAspect) return {orthographicSize * aspect, orthographicSize};
  // With size 10 and aspect 0.5, the half width stays 5.625 and the half height grows to 11.25.
  float halfWidth = orthographicSize * ReferenceAspect;
  return {halfWidth, halfWidth / aspect};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Engine& engine = GetEngine();
  Vector3 eye = GetTransform().Position();
  Vector2 half = ViewHalfExtents();
  float halfHeight = half.y;
  float halfWidth = half.x;
  // A window without a size gives the middle of the view instead of a division by zero.
  float nx = engine.ScreenWidth() > 0 ? screen.x / engine.ScreenWidth() : 0.5f;
  float ny = engine.ScreenHeight() > 0 ? screen.y / engine.ScreenHeight() : 0.5f;
  return {eye.x + (nx * 2 - 1) * halfWidth, eye.y + (ny * 2 - 1) * halfHeight, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Engine& engine = GetEngine();
  Vector3 eye = GetTransform().Position();
  Vector2 half = ViewHalfExtents();
  float halfHeight = half.y;
  float halfWidth = half.x;
  float nx = ((world.x - eye.x) / halfWidth + 1) * 0.5f;
  float ny = ((world.y - eye.y) / halfHeight + 1) * 0.5f;
  return {nx * engine.ScreenWidth(), ny * engine.ScreenHeight(), world.z - eye.z};
}

Camera* Camera::Main(Engine& engine) {
  // The search's answer changes only when what it looks at does.
  if (engine.mainCamera.version == engine.StructureVersion()) return engine.mainCamera.camera;
  // A null answer is remembered too, so a scene without a main camera is not searched on every
  // call.
  engine.mainCamera = {engine.StructureVersion(), Search(engine)};
  return engine.mainCamera.camera;
}

Camera* Camera::Search(Engine& engine) {
  // The active scene wins over the kept one; within a scene the first match is taken.
  for (Camera* camera : engine.ActiveScene().FindObjectsOfType<Camera>())
    if (camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
  for (Camera* camera : engine.KeptScene().FindObjectsOfType<Camera>())
    if (camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
  return nullptr;
}

}  // namespace Platform
